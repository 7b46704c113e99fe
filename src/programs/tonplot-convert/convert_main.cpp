/*
 * Turns the command line into options and hands them to RunConvert, whose result is the exit
 * status; usage errors, help and version are answered here, before any FILE is opened.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/files/standard_output.h"
#include "programs/tonplot-convert/convert_options.h"
#include "programs/tonplot-convert/convert_program.h"

namespace {

// Kept apart from the 1 that RunConvert returns when a file fails, so scripts can tell the two.
constexpr int kUsageStatus = 2;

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
  if (options->mode == ConvertOptions::Mode::Help) return AnswerOnStandardOutput("tonplot-convert", ConvertHelpText);
  if (options->mode == ConvertOptions::Mode::Version)
    return AnswerOnStandardOutput("tonplot-convert", "tonplot-convert " TONPLOT_VERSION "\n");
  return RunConvert(*options, stdout, stderr);
}
