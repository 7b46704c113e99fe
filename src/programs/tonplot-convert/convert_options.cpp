/*
 * Parses the words of the command line into one ConvertOptions, or into an error text.
 * ParseConvertOptions walks the words with a shared position: FILE words are collected there,
 * option words go to TakeOption and its helpers, which move the position past the word and its
 * value. Rules that span several options wait for WholeError, after the last word, so options and
 * FILEs may come in any order. The first error ends the parse, so half-filled options are never
 * returned.
 */
#include "programs/tonplot-convert/convert_options.h"

namespace tonplot {

// The limits, defaults and refusals told here are coded in the functions below and in the
// conversion itself, so a change to either side needs the other.
const char* const ConvertHelpText =
    "Usage: tonplot-convert [OPTION...] [-o OUT] FILE\n"
    "  or:  tonplot-convert [OPTION...] -d DIR FILE...\n"
    "  or:  tonplot-convert [OPTION...] --check FILE...\n"
    "  or:  tonplot-convert --help | --version\n"
    "Turns the measurement exports of other programs into three-column files that Tonplot loads\n"
    "to exactly the points they hold, or says what Tonplot's reader makes of files as they are.\n"
    "  FILE                 a regular file, or - for standard input\n"
    "  (no option)          write the converted text to standard output\n"
    "  -o, --output OUT     write it to OUT, replaced only once complete (never over an input)\n"
    "  -d, --directory DIR  convert each FILE into the existing folder DIR under its own name, the\n"
    "                       extension made .zma when FILE's name ends in .zma and .frd otherwise;\n"
    "                       an output that would replace an input of the run is refused\n"
    "  --columns F,L[,P]    take frequency, level and phase from these columns (from 1; P 0 or\n"
    "                       left out: no phase) instead of the columns the file's titles name\n"
    "  --curve N            take the N-th curve of a file of (frequency, level) pairs\n"
    "  --zma                read an impedance file: the ohm column and its phase (also for an\n"
    "                       output named .zma)\n"
    "  --phase zero|keep|min\n"
    "                       the phase written: 0 for a file without phase (zero, the default),\n"
    "                       the file's own (keep), or the minimum phase of the level (min; of the\n"
    "                       impedance in ohms for a FILE named *.zma). A file has a phase of its\n"
    "                       own when a point's phase is not 0: that is kept, with a warning for min\n"
    "  --force              replace a file's own phase too: by 0 (zero) or the minimum phase (min)\n"
    "  --check              one line per FILE: loads whole (N points), a line error and its numbers,\n"
    "                       no line of three numbers, or how it loads otherwise and why; then what\n"
    "                       the converter would take, when it leaves columns out\n"
    "  --progress, --no-progress  with -d, a progress line on standard error: files done, files a\n"
    "                       second and time left (default: for many files on a terminal only)\n"
    "  -h, --help           this text\n"
    "  --version            the program's version\n"
    "  --                   every later word is a FILE\n"
    "Data lines are the lines whose fields are all decimal numbers, two or more. The decimal mark\n"
    "is the point when any data field has a point between digits (commas are then digit groups:\n"
    "1,000.49), else the comma. Column titles above the data name the frequency, level and phase\n"
    "columns; without titles they are the first three (phase 0 when absent). Tab-separated pairs\n"
    "(frequency, level, frequency, level...) give their first curve. Line ends CR LF, LF or CR;\n"
    "UTF-8 and UTF-16 with a byte-order mark. Points at or below 0 Hz are left out; points are\n"
    "sorted by frequency, the last of equal frequencies kept. A warning on standard error names\n"
    "the columns taken when a file has columns the conversion leaves out.\n"
    "Exit status: 0 when every file was converted (--check: loads whole as it is), 1 otherwise,\n"
    "2 for usage errors. A file without data lines is reported as \"FILE: no data lines\" and why.\n";

// Printed straight after the error message and its line feed, so it has to end its own line.
const char* const ConvertUsageLine =
    "usage: tonplot-convert [--columns F,L[,P] | --curve N] [--zma] [--phase P [--force]] [-o OUT | -d DIR | --check] "
    "FILE... (see --help)\n";

namespace {

using Mode = ConvertOptions::Mode;

// Sets the message and yields false, so a caller can report and fail in one return statement.
bool Error(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// A whole number from 1 (0 too when `zero`) up to a thousand; -1 for any other text.
int ColumnNumber(const std::string& text, bool zero) {
  // Four digits at most keep n at 9999 or less, so the sum below cannot overflow; an empty text,
  // as between two commas, is refused here too.
  if (text.empty() || text.size() > 4) return -1;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  // Leading zeros are accepted: "0012" gives 12, while "1001" gives -1. A 0 passes only when the
  // caller allows it.
  return n <= 1000 && (n > 0 || zero) ? n : -1;
}

// --columns F,L[,P]; false when the value is not of that form.
bool TakeColumns(const std::string& value, ExportRequest& request) {
  // Starting with one empty part means every comma opens another, even a trailing one: "1,2,"
  // gives "1", "2" and "", and the empty third part is then refused.
  std::vector<std::string> parts(1);
  for (char c : value) {
    if (c == ',') parts.emplace_back();
    else parts.back() += c;
  }
  if (parts.size() < 2 || parts.size() > 3) return false;
  request.freqColumn = ColumnNumber(parts[0], false);
  request.levelColumn = ColumnNumber(parts[1], false);
  // A phase left out becomes 0, the same as an explicit P of 0, so "1,2" and "1,2,0" make equal
  // requests.
  request.phaseColumn = parts.size() == 3 ? ColumnNumber(parts[2], true) : 0;
  return request.freqColumn > 0 && request.levelColumn > 0 && request.phaseColumn >= 0;
}

// The options that shape the reading: --columns, --curve, --zma.
bool TakeReadingOption(const std::vector<std::string>& args, std::size_t& pos, ConvertOptions& o, std::string& error) {
  // TakeOption has already moved pos past the option word, so the word lies one back and pos is at
  // its value.
  const std::string& word = args[pos - 1];
  if (word == "--zma") {
    o.request.impedance = true;
    return true;
  }
  // Reached only by the options that take a value; --zma has returned above.
  if (pos == args.size()) return Error(error, word + " needs a value");
  const std::string& value = args[pos++];
  if (word == "--columns") {
    if (!TakeColumns(value, o.request))
      return Error(error, "--columns wants F,L or F,L,P (column numbers from 1, P 0 for no phase)");
    return true;
  }
  o.request.curve = ColumnNumber(value, false);
  // ColumnNumber turns 0 into -1 here, so this test refuses "0" as well as text that is no number.
  if (o.request.curve < 0) return Error(error, "--curve wants a curve number from 1");
  return true;
}

// The value of --phase.
bool TakePhase(const std::vector<std::string>& args, std::size_t& pos, ConvertOptions& o, std::string& error) {
  if (pos == args.size()) return Error(error, "--phase needs a value");
  const std::string& value = args[pos++];
  if (value == "zero") o.phase = PhaseChoice::Zero;
  else if (value == "keep") o.phase = PhaseChoice::Keep;
  else if (value == "min") o.phase = PhaseChoice::Min;
  else return Error(error, "--phase is zero, keep or min");
  // Tells an explicit "--phase zero" from the default of the same value, which WholeError needs to
  // judge --force and --check.
  o.phaseGiven = true;
  return true;
}

// Takes one option word; false with `error` on a usage error.
bool TakeOption(const std::vector<std::string>& args, std::size_t& pos, ConvertOptions& o, std::string& error) {
  const std::string& word = args[pos++];
  if (word == "-h" || word == "--help") {
    // Replaces a mode set earlier without the exclusion test below, so "-d DIR --help" still gives
    // the help.
    o.mode = Mode::Help;
    return true;
  }
  if (word == "--version") {
    o.mode = Mode::Version;
    return true;
  }
  if (word == "--progress" || word == "--no-progress") {
    // When both are given the later one wins; with neither, the optional stays empty and the
    // choice is left to RunConvert.
    o.progress = word == "--progress";
    return true;
  }
  if (word == "--phase") return TakePhase(args, pos, o, error);
  if (word == "--columns" || word == "--curve" || word == "--zma") return TakeReadingOption(args, pos, o, error);
  if (word == "--force") {
    o.force = true;
    return true;
  }
  const bool toFile = word == "-o" || word == "--output";
  const bool toDirectory = word == "-d" || word == "--directory";
  if (word == "--check" || toFile || toDirectory) {
    // The default mode doubles as "none chosen yet", so a repeated -o is refused just like -o
    // together with -d.
    if (o.mode != Mode::ToStandardOutput) return Error(error, "-o, -d and --check exclude each other");
    if (word == "--check") {
      o.mode = Mode::Check;
      return true;
    }
    if (pos == args.size()) return Error(error, word + " needs a value");
    // The next word is taken as it stands, even one that begins with a dash.
    o.output = args[pos++];
    // An empty target means standard output to the converter, so an empty -o name would silently
    // send the text there.
    if (o.output.empty()) return Error(error, toFile ? "an empty output name" : "an empty directory name");
    o.mode = toFile ? Mode::ToFile : Mode::ToDirectory;
    return true;
  }
  // Values joined to their option, as in "--output=x", are not split and end up here.
  return Error(error, "unknown option " + word);
}

// What the options as a whole lack or combine wrongly; empty when they make one invocation.
std::string WholeError(const ConvertOptions& o) {
  if (o.inputs.empty()) return "no FILE given";
  // Checked only now because --force may stand before --phase.
  if (o.force && !o.phaseGiven) return "--force goes with --phase";
  if (o.mode == Mode::Check && o.phaseGiven) return "--phase goes with converting, not --check";
  // Empty words get this far because the parse loop counts them as FILEs.
  for (const std::string& input : o.inputs)
    if (input.empty()) return "an empty FILE name";
  const bool many = o.inputs.size() > 1;
  // Both modes have a single destination, which several converted texts cannot share.
  if (many && (o.mode == Mode::ToStandardOutput || o.mode == Mode::ToFile)) return "one FILE only, or -d DIR for many";
  // Accepted column and curve numbers start at 1, so a value above 0 shows that the option was
  // given.
  if (o.request.freqColumn > 0 && o.request.curve > 0) return "--columns and --curve exclude each other";
  if (o.mode == Mode::ToDirectory) {
    // With -d the output's name is built from the input's own name.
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
    // The empty test has to come before word[0] is looked at. A lone "-" counts as a FILE, and
    // even after "--" it still means standard input.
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
    // TakeOption advances pos itself, by one word or two: for "-o out.frd in.txt" it goes from 0
    // to 2, where in.txt is taken as the FILE.
    if (!TakeOption(args, pos, options, error)) return std::nullopt;
    // Help and version are answered whatever follows them.
    if (options.mode == Mode::Help || options.mode == Mode::Version) return options;
  }
  // On success this leaves error empty, whatever the caller had in it.
  error = WholeError(options);
  if (!error.empty()) return std::nullopt;
  return options;
}

}  // namespace tonplot
