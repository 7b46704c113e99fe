// Loads one FRD or ZMA file and prints its peak, so the memory a load needs can be measured
// from outside (for instance with /usr/bin/time -v).

#include <cstdio>
#include <cstring>
#include <string>

#include "response/byte_source.h"
#include "response/frequency_grid.h"
#include "response/response_reader.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "F") != 0 && std::strcmp(argv[2], "Z") != 0)) {
    std::fputs("usage: tonplot_load_file PATH [F|Z]\n", stderr);
    return 2;
  }
  const char kind = argc == 3 ? argv[2][0] : tonplot::KindFrd;
  const auto in = tonplot::OpenRegularFile(argv[1]);
  if (!in) {
    std::fprintf(stderr, "%s\n", tonplot::MsgCannotOpenFile);
    return 1;
  }
  tonplot::ResponseSlot slot;
  tonplot::BuildFrequencyGrid(slot.Freqs);
  const tonplot::ReadResult result = tonplot::ReadResponseStream(*in, kind, slot);
  if (!result.ok) {
    std::fprintf(stderr, "%s\n", tonplot::LineErrorMessage(result.errorLine).c_str());
    return 1;
  }
  std::printf("%.6f\n", slot.Peak);
  return 0;
}
