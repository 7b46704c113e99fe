#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/convert/converted_phase.h"
#include "core/convert/export_layout.h"

namespace tonplot {

struct ConvertOptions {
  enum class Mode { ToStandardOutput, ToFile, ToDirectory, Check, Help, Version };
  Mode mode = Mode::ToStandardOutput;
  std::string output;               // -o FILE or -d DIR
  std::vector<std::string> inputs;  // "-" is standard input
  ExportRequest request;            // --columns, --curve, --zma
  PhaseChoice phase = PhaseChoice::Zero;
  bool phaseGiven = false;       // --phase was on the command line
  bool force = false;            // --force: a file's own phase is replaced too
  std::optional<bool> progress;  // --progress, --no-progress: the -d progress line on or off
};

// The options, or nothing with `error` saying what is wrong with them.
std::optional<ConvertOptions> ParseConvertOptions(const std::vector<std::string>& args, std::string& error);

// The --help text, and the line that follows a usage error.
extern const char* const ConvertHelpText;
extern const char* const ConvertUsageLine;

}  // namespace tonplot
