/*
 * Reads the program's arguments and answers those that need no window. ParseCommandLine sorts the
 * words in one pass into files, imports and an action, and stops at the first word that settles
 * the action. AnswerWithoutWindow then acts on that result: it prints the help, the version or the
 * error and gives an exit status, or gives nothing so that the caller goes on to the window.
 */
#include "programs/tonplot/command_line.h"

#include "core/files/standard_output.h"

namespace tonplot {

const char* const TonplotHelpText =
    "Usage: tonplot [OPTION]... [FILE]...\n"
    "Opens the Tonplot window, a viewer for loudspeaker measurements: FRD files (frequency, dB,\n"
    "phase) and ZMA files (frequency, ohm, phase).\n"
    "Each FILE loads into the first empty slot of its kind, as a file dropped on the window does:\n"
    "names ending in .zma into the ZMA slots 1-4, all others into the FRD slots 1-4.\n"
    "\n"
    "  -h, --help           show this text and exit\n"
    "      --version        show the version and exit\n"
    "      --import EXPORT  import another program's export (a REW text, a CSV...) as File >\n"
    "                       Import does: converted in memory by tonplot-convert's rules, into the\n"
    "                       first empty slot of its kind by the .zma rule, after the FILEs\n"
    "      --               end of options: every later word is a FILE, even one starting with '-'\n"
    "\n"
    "Files: Kurvex.ini, the list of the last four opened files, is read from and written to the\n"
    "working directory the program starts in. Help > View Help opens manual.html from that\n"
    "directory, or else the installed manual, share/doc/tonplot/manual.html.\n"
    "tonplot-render draws the same diagram into a PNG, SVG or PDF file without a display, and\n"
    "tonplot-convert turns other programs' measurement exports into files Tonplot loads; see\n"
    "tonplot(1), tonplot-render(1) and tonplot-convert(1).\n";

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // The length is tested before word[0] is read, so an empty word is a file name just as a lone
    // "-" is. Once optionsEnded is set nothing counts as an option, and a second "--" becomes a
    // file name too.
    const bool isOption = !optionsEnded && word.size() > 1 && word[0] == '-';
    if (!isOption) {
      line.files.push_back(word);
    } else if (word == "--import") {
      // The next word is taken whatever it looks like: "--import --help" imports a file named
      // "--help". Moving i on also keeps the loop from reading that word again.
      if (++i == args.size()) {
        line.action = CommandLine::Action::UsageError;
        line.error = "tonplot: --import needs the name of the file to import (tonplot --help lists the options)\n";
        return line;
      }
      line.imports.push_back(args[i]);
    } else if (word == "--") {
      optionsEnded = true;
    } else if (word == "-h" || word == "--help") {
      // Later words are not looked at, so "--help --bad" shows the help while "--bad --help" is a
      // usage error.
      line.action = CommandLine::Action::Help;
      return line;
    } else if (word == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    } else {
      line.action = CommandLine::Action::UsageError;
      line.error = "tonplot: unknown option '" + word + "' (tonplot --help lists the options)\n";
      return line;
    }
  }
  return line;
}

std::optional<int> AnswerWithoutWindow(const CommandLine& line) {
  switch (line.action) {
    case CommandLine::Action::OpenWindow:
      return std::nullopt;
    case CommandLine::Action::Help:
      return AnswerOnStandardOutput("tonplot", TonplotHelpText);
    case CommandLine::Action::Version:
      return AnswerOnStandardOutput("tonplot", kTonplotVersionText);
    case CommandLine::Action::UsageError:
      break;
  }
  // The error text brings its own line end, which fputs does not add.
  std::fputs(line.error.c_str(), stderr);
  return kUsageErrorStatus;
}

}  // namespace tonplot
