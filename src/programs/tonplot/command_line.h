#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tonplot {

// What the words after the program name ask the main program to do.
struct CommandLine {
  enum class Action { OpenWindow, Help, Version, UsageError };
  Action action = Action::OpenWindow;
  // The files to load, byte for byte as given, in order.
  std::vector<std::string> files;
  // The exports of other programs to import (--import FILE), in order, after the files.
  std::vector<std::string> imports;
  // For UsageError: the one line to print on standard error.
  std::string error;
};

inline constexpr int kUsageErrorStatus = 2;
inline constexpr const char* kTonplotVersionText = "tonplot 3.0\n";
extern const char* const TonplotHelpText;

// Reads the program's arguments in order: the first of --help, --version or an unknown option
// (any other word starting with "-", a usage error) decides; --import takes the next word as an
// export to import; "--" makes every later word a file name, and "-" alone is a file name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Answers what needs no window (the help text or the version on standard output, a usage error
// on standard error) and returns the exit status (1 when the text could not be written); nothing
// when the window is to open.
std::optional<int> AnswerWithoutWindow(const CommandLine& line);

}  // namespace tonplot
