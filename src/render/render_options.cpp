/*
 * Turns the argument words into an ordered list of RenderAction records and an output path,
 * without touching files or diagram state. Parser::Run walks the words with one cursor, which Next
 * advances for each value, and Parse fills the record for one option. The number and text fields
 * change meaning with the action's kind, and RenderSession::Apply indexes arrays with them
 * unchecked, so the ranges enforced here matter there. The first error ends parsing and discards
 * the actions collected so far.
 */
#include "render/render_options.h"

#include <charconv>
#include <string_view>

namespace tonplot {

const char* const RenderHelpText =
    "tonplot-render [OPTION]... -o FILE.png\n"
    "Draws the diagram once, after applying the options in the order given, and writes it as a\n"
    "629 x 301 PNG.\n"
    "  slots are named f1..f4 (FRD slots 1-4), z1..z4 (ZMA slots 1-4) and r (the calculator's result)\n"
    "  --load SLOT=PATH          load a file into f1..f4 or z1..z4, exactly as the load buttons do\n"
    "                            (kind from the slot; the dB or Ohm label switch turns on)\n"
    "  --calc A OP B             the calculator: A and B are f1..f4, OP is one of + - / x\n"
    "  --smooth SLOT=INDEX       smoothing index 0..6 (none, 1/24, 1/12, 1/6, 1/3, 1/2, 1 oct.)\n"
    "  --offset SLOT=DB          level offset of f1..f4 or r, with the settings window's range check\n"
    "  --limits SLOT=FMIN:FMAX   the slot's own frequency limits, with the settings window's checks\n"
    "  --view FMIN:FMAX          the diagram's frequency range, with the range fields' checks\n"
    "  --db-range DB             dB range, with its check\n"
    "  --zmax OHM                ohm maximum, with its check\n"
    "  --switch NAME=0|1         HzLabel HzScale dBLabel dBScale PhaseLabel PhaseScale ZLabel ZScale\n"
    "  --phase pixel|dotline     how phase curves are drawn\n"
    "  --color NAME=#RRGGBB      background dbgrid text deggrid ohmgrid, or SLOT.mag / SLOT.phase\n"
    "  --legend SLOT=TEXT        the slot's legend text; --legend-pos SLOT=X:Y places its label\n"
    "                            with its top-left corner at X:Y in the picture (a caption reaching\n"
    "                            the right border is moved left, as the window keeps it inside)\n"
    "  --paint-labels            paint the visible comment labels into the picture, as the copy does\n"
    "  --save SLOT=PATH          write the slot as the three-column text file (smoothing, offset and\n"
    "                            limits as set so far)\n"
    "  -o, --output PATH         the PNG to write (optional when only --save is wanted)\n"
    "  -h, --help                this text\n"
    "A message the program would show in a message box goes to standard error and the exit status\n"
    "is 1; the options after it are not applied and no PNG is written. Usage errors exit with 2.\n";

namespace {

// A name's position becomes RenderAction::number, which the session uses directly as an index into
// its Switches, so the order here must match that indexing.
constexpr const char* kSwitchNames[] = {"HzLabel",    "HzScale",    "dBLabel", "dBScale",
                                        "PhaseLabel", "PhaseScale", "ZLabel",  "ZScale"};
// The position is the operator number, so / is 2. The session adds 4 to it to pick the calculator
// panel, so reordering would select other operations.
constexpr const char* kOperators[] = {"+", "-", "/", "x"};
// Options followed by at least one value word. A new one needs an entry here and a branch in
// Parser::Parse; with either missing it is reported as unknown.
constexpr std::string_view kValueOptions[] = {"--load",   "--calc",   "--smooth", "--offset", "--limits",
                                              "--view",   "--db-range", "--zmax", "--switch", "--phase",
                                              "--color",  "--legend", "--legend-pos", "--save"};

bool TakesValue(std::string_view option) {
  for (std::string_view known : kValueOptions)
    if (option == known) return true;
  return false;
}

// f1..f4, z1..z4 and r as slot indices 0..8; -1 for anything else.
int SlotIndex(std::string_view name) {
  if (name == "r") return ResultSlot;
  if (name.size() != 2 || name[1] < '1' || name[1] > '4') return -1;
  // Names count from 1 and indices from 0: z3 gives 2 here and 4 + 2 = 6 below.
  const int n = name[1] - '1';
  if (name[0] == 'f') return n;
  if (name[0] == 'z') return 4 + n;
  return -1;
}

// Accepts only a complete decimal integer that fits an int: from_chars skips no spaces and takes
// no plus sign, and comparing ptr with end rejects trailing characters, as in 12px. A minus sign
// is accepted, so callers that need a narrower range must test it themselves.
bool ParseInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// "#RRGGBB" as a TColor (red in the low byte).
bool ParseColor(std::string_view text, TColor& color) {
  if (text.size() != 7 || text[0] != '#') return false;
  unsigned rgb = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data() + 1, end, rgb, 16);
  if (ec != std::errc() || ptr != end) return false;
  // Swaps the red and blue bytes and leaves green in place: #FF8010 is read as 0xFF8010 and
  // becomes 0x1080FF.
  color = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
  return true;
}

// Splits "A<sep>B" at the first separator; false when there is none.
bool SplitAt(std::string_view text, char sep, std::string& a, std::string& b) {
  // Later separators stay in the second part, so f1=a=b.frd splits into f1 and a=b.frd. Either
  // part may come out empty.
  const std::size_t at = text.find(sep);
  if (at == std::string_view::npos) return false;
  // a is overwritten before the second part is read, so text must not be a view of the string
  // passed as a.
  a = std::string(text.substr(0, at));
  b = std::string(text.substr(at + 1));
  return true;
}

// Reads one argument list once: pos_ only moves forward, and the argument list and error string
// are held by reference, so both must outlive the parser.
class Parser {
 public:
  Parser(const std::vector<std::string>& args, std::string& error) : args_(args), error_(error) {}

  std::optional<RenderOptions> Run() {
    RenderOptions options;
    while (pos_ < args_.size()) {
      // The cursor moves past the option at once, so Next finds the option's value at pos_.
      const std::string option = args_[pos_++];
      if (option == "-h" || option == "--help") {
        // Words after the help option are not parsed and the output check at the end is skipped.
        // An error in an earlier word has already ended the run by then.
        options.help = true;
        return options;
      }
      if (option == "-o" || option == "--output") {
        // A repeated option replaces the earlier path. Next takes the following word as it stands,
        // even if it begins with a dash.
        if (!Next(option, options.output)) return std::nullopt;
        // An empty output later means that no PNG is wanted, so an empty path given explicitly has
        // to be refused here.
        if (options.output.empty()) return Fail("an empty output path");
        continue;
      }
      if (option == "--paint-labels") {
        RenderAction paint;
        paint.kind = RenderAction::Kind::PaintLabels;
        options.actions.push_back(paint);
        continue;
      }
      if (!TakesValue(option)) return Fail("unknown option " + option);
      std::string value;
      if (!Next(option, value)) return std::nullopt;
      RenderAction action;
      if (!Parse(option, value, action)) return std::nullopt;
      options.actions.push_back(std::move(action));
    }
    bool saves = false;
    for (const RenderAction& a : options.actions) saves = saves || a.kind == RenderAction::Kind::Save;
    // A run without a picture is accepted only if at least one save action gives it a result.
    if (options.output.empty() && !saves) return Fail("no output: give -o FILE.png or --save");
    return options;
  }

 private:
  // Does the same as Error but returns an empty optional, so Run can record a message and leave in
  // one statement while the bool helpers use Error.
  std::optional<RenderOptions> Fail(std::string message) {
    error_ = std::move(message);
    return std::nullopt;
  }
  bool Error(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // When the words have run out, value keeps its old content and the error names the option.
  bool Next(const std::string& option, std::string& value) {
    if (pos_ >= args_.size()) return Error(option + " needs a value");
    value = args_[pos_++];
    return true;
  }

  // SLOT=VALUE with the slot among `allowed` (f, z, r).
  bool SlotValue(const std::string& option, const std::string& value, std::string_view allowed, RenderAction& a) {
    std::string name;
    if (!SplitAt(value, '=', name, a.text)) return Error(option + " wants SLOT=VALUE, not " + value);
    a.slot = SlotIndex(name);
    // An unknown name has slot -1 and is classed as 'f' here, so the next test must look at the
    // sign as well as the letter.
    const char kind = a.slot == ResultSlot ? 'r' : (a.slot >= 4 ? 'z' : 'f');
    if (a.slot < 0 || allowed.find(kind) == std::string_view::npos)
      return Error(option + ": no slot " + name + " here");
    return true;
  }

  // Fills one record from an option and its first value. Run has already consumed that value; only
  // --calc fetches more words. On false the error text is set and the partly filled record is
  // dropped by Run.
  bool Parse(const std::string& option, const std::string& value, RenderAction& a) {
    using K = RenderAction::Kind;
    if (option == "--load") {
      a.kind = K::Load;
      return SlotValue(option, value, "fz", a);
    }
    if (option == "--calc") {
      a.kind = K::Calc;
      std::string op, second;
      // The calculator takes three separate words. For --calc f1 / f2, value is f1 and these calls
      // fetch / and f2, giving slot 0, number 2 and number2 1.
      if (!Next(option, op) || !Next(option, second)) return false;
      a.slot = SlotIndex(value);
      a.number2 = SlotIndex(second);
      a.number = -1;
      for (int i = 0; i < 4; ++i)
        if (op == kOperators[i]) a.number = i;
      // The upper bound shuts out z1..z4 and r, which SlotIndex accepts as names but which cannot
      // be operands.
      if (a.slot < 0 || a.slot > 3 || a.number2 < 0 || a.number2 > 3)
        return Error("--calc operands are f1..f4");
      if (a.number < 0) return Error("--calc operator is one of + - / x");
      return true;
    }
    if (option == "--smooth") {
      a.kind = K::Smooth;
      if (!SlotValue(option, value, "fzr", a)) return false;
      if (!ParseInt(a.text, a.number) || a.number < 0 || a.number > 6) return Error("--smooth index is 0..6");
      return true;
    }
    if (option == "--offset") {
      a.kind = K::Offset;
      // The settings window keeps the offset field of a ZMA slot disabled: impedances have none.
      return SlotValue(option, value, "fr", a);
    }
    if (option == "--limits") {
      a.kind = K::Limits;
      if (!SlotValue(option, value, "fzr", a)) return false;
      // The copy is needed because SplitAt writes a.text before it has read the maximum from its
      // input.
      const std::string both = a.text;
      if (!SplitAt(both, ':', a.text, a.text2)) return Error("--limits wants SLOT=FMIN:FMAX");
      return true;
    }
    if (option == "--view") {
      a.kind = K::View;
      if (!SplitAt(value, ':', a.text, a.text2)) return Error("--view wants FMIN:FMAX");
      return true;
    }
    if (option == "--db-range" || option == "--zmax") {
      a.kind = option == "--zmax" ? K::ZMax : K::DbRange;
      // The text is passed on unparsed; the session's range field check decides whether it is
      // acceptable.
      a.text = value;
      return true;
    }
    if (option == "--switch") {
      a.kind = K::Switch;
      std::string name, on;
      if (!SplitAt(value, '=', name, on)) return Error("--switch wants NAME=0|1");
      a.number = -1;
      for (int i = 0; i < 8; ++i)
        if (name == kSwitchNames[i]) a.number = i;
      if (a.number < 0) return Error("--switch: no switch " + name);
      if (on != "0" && on != "1") return Error("--switch value is 0 or 1");
      a.number2 = on == "1" ? 1 : 0;
      return true;
    }
    if (option == "--phase") {
      a.kind = K::Phase;
      if (value != "pixel" && value != "dotline") return Error("--phase is pixel or dotline");
      a.number2 = value == "pixel" ? 1 : 0;
      return true;
    }
    if (option == "--color") {
      a.kind = K::Color;
      std::string colour;
      if (!SplitAt(value, '=', a.text, colour) || !ParseColor(colour, a.color))
        return Error("--color wants NAME=#RRGGBB");
      std::string slot, part;
      // A dot marks a curve colour: f2.phase sets slot 1 and leaves phase in text. Without a dot,
      // slot keeps its default -1, which is how the session recognises a diagram colour.
      if (SplitAt(a.text, '.', slot, part)) {
        a.slot = SlotIndex(slot);
        if (a.slot < 0 || (part != "mag" && part != "phase")) return Error("--color: no colour " + a.text);
        a.text = part;
        return true;
      }
      for (const char* name : {"background", "dbgrid", "text", "deggrid", "ohmgrid"})
        if (a.text == name) return true;
      return Error("--color: no colour " + a.text);
    }
    if (option == "--legend") {
      a.kind = K::Legend;
      return SlotValue(option, value, "fzr", a);
    }
    if (option == "--legend-pos") {
      a.kind = K::LegendPos;
      if (!SlotValue(option, value, "fzr", a)) return false;
      std::string x, y;
      // x and y are separate strings, so a.text can be split directly. It still holds X:Y
      // afterwards, but the session reads only the two numbers.
      if (!SplitAt(a.text, ':', x, y) || !ParseInt(x, a.number) || !ParseInt(y, a.number2))
        return Error("--legend-pos wants SLOT=X:Y");
      return true;
    }
    if (option == "--save") {
      a.kind = K::Save;
      if (!SlotValue(option, value, "fzr", a)) return false;
      if (a.text.empty()) return Error("--save needs a path");
      return true;
    }
    return Error("unknown option " + option);
  }

  const std::vector<std::string>& args_;
  std::string& error_;
  std::size_t pos_ = 0;
};

}  // namespace

// error is written only on failure, so a caller should read it only when the result is empty.
std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& args, std::string& error) {
  return Parser(args, error).Run();
}

}  // namespace tonplot
