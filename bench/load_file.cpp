// Loads one FRD or ZMA file and prints its peak, so a load can be timed and its memory measured
// from outside (hyperfine, /usr/bin/time -v). With --fast-float it reads the file the way the
// benchmark's yardstick does instead (read(2) and fast_float, no resampling), and with
// --write-large it writes the benchmark's 1.5-million-line file.

#include <cstdio>
#include <cstring>
#include <string>

#include "core/files/byte_source.h"
#include "core/response/frequency_grid.h"
#include "core/response/response_reader.h"
#include "large_frd.h"
#include "read_parse_baseline.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-large") == 0) {
    if (tonplot::bench::WriteLargeFrd(argv[2])) return 0;
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  if (argc == 3 && std::strcmp(argv[1], "--fast-float") == 0) {
    tonplot::bench::ParsedNumbers numbers;
    if (!tonplot::bench::ReadAndParse(argv[2], numbers)) {
      std::fprintf(stderr, "%s\n", tonplot::kMsgCannotOpenFile);
      return 1;
    }
    std::printf("%zu numbers, sum %.6f\n", numbers.count, numbers.sum);
    return 0;
  }
  if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "F") != 0 && std::strcmp(argv[2], "Z") != 0)) {
    std::fputs(
        "usage: tonplot_load_file PATH [F|Z]\n"
        "       tonplot_load_file --fast-float PATH\n"
        "       tonplot_load_file --write-large PATH\n",
        stderr);
    return 2;
  }
  const char kind = argc == 3 ? argv[2][0] : tonplot::kKindFrd;
  const auto in = tonplot::OpenRegularFile(argv[1]);
  if (!in) {
    std::fprintf(stderr, "%s\n", tonplot::kMsgCannotOpenFile);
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
