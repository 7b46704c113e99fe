#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "programs/tonplot-convert/convert_options.h"
#include "programs/tonplot-convert/convert_program.h"

namespace {

constexpr int kUsageStatus = 2;
constexpr int kFailedStatus = 1;

// Prints the help or the version; a text that cannot be written (a full disk, a closed pipe) is
// an error with a message, as in the standard utilities.
int Answer(const char* text) {
  if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  std::fprintf(stderr, "tonplot-convert: write error: %s\n", std::strerror(errno));
  return kFailedStatus;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tonplot;
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const std::optional<ConvertOptions> options = ParseConvertOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "tonplot-convert: %s\n%s", error.c_str(), ConvertUsageLine);
    return kUsageStatus;
  }
  if (options->mode == ConvertOptions::Mode::Help) return Answer(ConvertHelpText);
  if (options->mode == ConvertOptions::Mode::Version) return Answer("tonplot-convert " TONPLOT_VERSION "\n");
  return RunConvert(*options, stdout, stderr);
}
