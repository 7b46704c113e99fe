#include "programs/tonplot-convert/convert_options.h"

namespace tonplot {

const char* const ConvertHelpText =
    "Usage: tonplot-convert [-o OUT] FILE\n"
    "  or:  tonplot-convert -d DIR FILE...\n"
    "  or:  tonplot-convert --check FILE...\n"
    "  or:  tonplot-convert --help | --version\n"
    "Turns the measurement exports of other programs into three-column files that Tonplot loads\n"
    "to exactly the points they hold, or says what Tonplot's reader makes of files as they are.\n"
    "  FILE                 a regular file, or - for standard input\n"
    "  (no option)          write the converted text to standard output\n"
    "  -o, --output OUT     write it to OUT, replaced only once complete (never over FILE itself)\n"
    "  -d, --directory DIR  convert each FILE into DIR under its own name, the extension made .zma\n"
    "                       when FILE's name ends in .zma and .frd otherwise\n"
    "  --phase zero|keep|min\n"
    "                       the phase written: 0 for a file without phase (zero, the default),\n"
    "                       the file's own (keep), or the minimum phase of the level (min; of the\n"
    "                       impedance in ohms for a FILE named *.zma). A file has a phase of its\n"
    "                       own when a point's phase is not 0: that is kept, with a warning for min\n"
    "  --force              replace a file's own phase too: by 0 (zero) or the minimum phase (min)\n"
    "  --check              one line per FILE: loads whole (N points), a line error and its numbers,\n"
    "                       no line of three numbers, or how it loads otherwise and why\n"
    "  --progress, --no-progress  with -d, a progress line on standard error: files done, files a\n"
    "                       second and time left (default: for many files on a terminal only)\n"
    "  -h, --help           this text\n"
    "  --version            the program's version\n"
    "  --                   every later word is a FILE\n"
    "Data lines are the lines whose fields are all decimal numbers, two or more: frequency (Hz),\n"
    "level (dB or ohm), phase (degrees, 0 when absent); fields split on ';' when the line holds one,\n"
    "else on tabs and blanks when it holds a tab (commas are decimal commas in both), else on blanks\n"
    "with decimal commas or on commas and blanks. Every other line is left out, as are points at or\n"
    "below 0 Hz; points are sorted by frequency, the last of equal frequencies kept.\n"
    "Exit status: 0 when every file was converted (--check: loads whole as it is), 1 otherwise,\n"
    "2 for usage errors. A file without data lines is reported as \"FILE: no data lines\".\n";

const char* const ConvertUsageLine = "usage: tonplot-convert [-o OUT | -d DIR | --check] FILE... (see --help)\n";

namespace {

using Mode = ConvertOptions::Mode;

bool Error(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// The value of --phase.
bool TakePhase(const std::vector<std::string>& args, std::size_t& pos, ConvertOptions& o, std::string& error) {
  if (pos == args.size()) return Error(error, "--phase needs a value");
  const std::string& value = args[pos++];
  if (value == "zero") o.phase = PhaseChoice::Zero;
  else if (value == "keep") o.phase = PhaseChoice::Keep;
  else if (value == "min") o.phase = PhaseChoice::Min;
  else return Error(error, "--phase is zero, keep or min");
  o.phaseGiven = true;
  return true;
}

// Takes one option word; false with `error` on a usage error.
bool TakeOption(const std::vector<std::string>& args, std::size_t& pos, ConvertOptions& o, std::string& error) {
  const std::string& word = args[pos++];
  if (word == "-h" || word == "--help") {
    o.mode = Mode::Help;
    return true;
  }
  if (word == "--version") {
    o.mode = Mode::Version;
    return true;
  }
  if (word == "--progress" || word == "--no-progress") {
    o.progress = word == "--progress";
    return true;
  }
  if (word == "--phase") return TakePhase(args, pos, o, error);
  if (word == "--force") {
    o.force = true;
    return true;
  }
  const bool toFile = word == "-o" || word == "--output";
  const bool toDirectory = word == "-d" || word == "--directory";
  if (word == "--check" || toFile || toDirectory) {
    if (o.mode != Mode::ToStandardOutput) return Error(error, "-o, -d and --check exclude each other");
    if (word == "--check") {
      o.mode = Mode::Check;
      return true;
    }
    if (pos == args.size()) return Error(error, word + " needs a value");
    o.output = args[pos++];
    if (o.output.empty()) return Error(error, toFile ? "an empty output name" : "an empty directory name");
    o.mode = toFile ? Mode::ToFile : Mode::ToDirectory;
    return true;
  }
  return Error(error, "unknown option " + word);
}

// What the options as a whole lack or combine wrongly; empty when they make one invocation.
std::string WholeError(const ConvertOptions& o) {
  if (o.inputs.empty()) return "no FILE given";
  if (o.force && !o.phaseGiven) return "--force goes with --phase";
  if (o.mode == Mode::Check && o.phaseGiven) return "--phase goes with converting, not --check";
  for (const std::string& input : o.inputs)
    if (input.empty()) return "an empty FILE name";
  const bool many = o.inputs.size() > 1;
  if (many && (o.mode == Mode::ToStandardOutput || o.mode == Mode::ToFile)) return "one FILE only, or -d DIR for many";
  if (o.mode == Mode::ToDirectory) {
    for (const std::string& input : o.inputs)
      if (input == "-") return "-d needs named files: standard input has no name";
  }
  return {};
}

}  // namespace

std::optional<ConvertOptions> ParseConvertOptions(const std::vector<std::string>& args, std::string& error) {
  ConvertOptions options;
  bool onlyFiles = false;
  for (std::size_t pos = 0; pos < args.size();) {
    const std::string& word = args[pos];
    if (onlyFiles || word == "-" || word.empty() || word[0] != '-') {
      options.inputs.push_back(word);
      ++pos;
      continue;
    }
    if (word == "--") {
      onlyFiles = true;
      ++pos;
      continue;
    }
    if (!TakeOption(args, pos, options, error)) return std::nullopt;
    // Help and version are answered whatever follows them.
    if (options.mode == Mode::Help || options.mode == Mode::Version) return options;
  }
  error = WholeError(options);
  if (!error.empty()) return std::nullopt;
  return options;
}

}  // namespace tonplot
