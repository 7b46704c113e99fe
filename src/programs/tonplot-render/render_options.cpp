/*
 * Turns the command line into a RenderOptions value, without touching a diagram or opening a file.
 * ParseRenderOptions takes the words from left to right, looks each option up in kOptions and
 * hands the words that follow it to the entry's parse function. Drawing options and --save append
 * a RenderAction, so their order survives for the later replay; the others set plain fields, where
 * a repeated option replaces the earlier value, except --report-band, which adds to a list. The
 * first refusal ends the parse with its message in error. WholeError judges the combination once
 * the last word has been read.
 */
#include "programs/tonplot-render/render_options.h"

#include <array>
#include <charconv>
#include <cmath>
#include <span>
#include <string_view>

namespace tonplot {

// The ranges quoted here, such as 0..6 for --smooth, are plain text and not built from the checks
// below, so a change to a parse function or to kOptions has to be repeated here by hand.
const char* const RenderHelpText =
    "Usage: tonplot-render [OPTION]... -o FILE.png\n"
    "  or:  tonplot-render [OPTION]... --save SLOT=PATH\n"
    "  or:  tonplot-render --batch FILE [--jobs N] [--skip-existing]\n"
    "  or:  tonplot-render --help | --version\n"
    "Draws the diagram once, after applying the options in the order given, and writes it as a\n"
    "629 x 301 PNG, SVG or PDF.\n"
    "  slots are named f1..f4 (FRD slots 1-4), z1..z4 (ZMA slots 1-4) and r (the calculator's result)\n"
    "  --load SLOT=PATH          load a file into f1..f4 or z1..z4, exactly as the load buttons do\n"
    "                            (kind from the slot; the dB or Ohm label switch turns on)\n"
    "  --import SLOT=PATH        the same for another program's export, converted in memory first\n"
    "                            as tonplot-convert converts it\n"
    "  --calc A OP B             the calculator: A and B are f1..f4, OP is one of + - / x\n"
    "  --min-phase SLOT          replace the phase of f1..f4 or r by the minimum phase of its level\n"
    "                            (beyond the file's first and last point the level goes on with the\n"
    "                            slopes of its first and last octave)\n"
    "  --delay SLOT=MS           delay f1..f4 or r by MS milliseconds (MS >= 0): phase - 360 f MS / 1000\n"
    "  --invert SLOT             invert the polarity of f1..f4 or r: phase + 180\n"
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
    "  -o, --output PATH         the picture to write: SVG or PDF when PATH ends in .svg or .pdf,\n"
    "                            PNG otherwise (optional when only --save, --csv or --report is wanted)\n"
    "  --png-compression LEVEL   fast, small (the default) or smallest: the same pixels in fewer bytes\n"
    "                            for more time\n"
    "  --scale N                 the picture at N times its size, 1 to 8 (default 1): the same diagram\n"
    "                            drawn smoothly with lines N pixels wide\n"
    "  --csv PATH                every loaded slot's level and phase on the common grid as CSV;\n"
    "                            - for standard output\n"
    "  --report PATH             peak, -3/-6 dB points, band mean and deviation (FRD), first\n"
    "                            impedance peak and the minimum above it (ZMA) as JSON; - for\n"
    "                            standard output\n"
    "  --report-band SLOT=LO:HI  the band of an FRD slot's mean level in the report (default: the\n"
    "                            slot's limits)\n"
    "  --skip-existing           do not run a job whose outputs are all regular files newer than\n"
    "                            the files it loads (with --batch: for every line)\n"
    "  --batch FILE              run every line of FILE (- for standard input) as the options of one\n"
    "                            invocation, each from the start-up state; words are split as sh\n"
    "                            splits them (quotes, backslashes and # comments, no variables or\n"
    "                            wildcards); a line holds at most 65536 bytes\n"
    "  --jobs N                  run up to N batch lines at once (default: the processors this\n"
    "                            process may use), with the same files, messages and status as one\n"
    "                            at a time\n"
    "  --progress, --no-progress a batch's progress line on standard error: lines done, pictures per\n"
    "                            second and time left (default: only when standard error is a terminal)\n"
    "  -h, --help                this text\n"
    "  --version                 the program's version\n"
    "A message the program would show in a message box goes to standard error and the exit status\n"
    "is 1; the options after it are not applied and no PNG is written. Usage errors exit with 2.\n"
    "In a batch each message is \"line N: MESSAGE\" (on every line of it), in line order, and the\n"
    "other lines still run; the status is 1 when any line failed, and a usage error in any line\n"
    "exits with 2 before any line runs.\n"
    "tonplot-render neither reads nor writes Kurvex.ini: the recent-file list belongs to the window.\n";

const char* const RenderUsageLine = "usage: tonplot-render [OPTION]... -o FILE.png (see --help)\n";

namespace {

using Values = std::span<const std::string>;

// More workers than this would only wait on one another.
constexpr int kMaxJobs = 1024;

// f1..f4, z1..z4 and r as slot indices 0..8; -1 for anything else.
int SlotIndex(std::string_view name) {
  // Tested first because "r" is one character long and the length test below would turn it away.
  if (name == "r") return ResultSlot;
  // Testing the length first keeps name[0] and name[1] within bounds. "f5", "z0", "f10" and an
  // empty name all end here.
  if (name.size() != 2 || name[1] < '1' || name[1] > '4') return -1;
  // "f3" gives n = 2 and slot 2; "z3" gives n = 2 and slot 6.
  const int n = name[1] - '1';
  if (name[0] == 'f') return n;
  if (name[0] == 'z') return 4 + n;
  return -1;
}

// The index of `name` in `names`, or -1.
template <std::size_t N>
int IndexIn(const std::array<std::string_view, N>& names, std::string_view name) {
  // The position is what callers store, cast or use as a subscript, so the order of a table passed
  // in is part of its meaning. The comparison is exact and minds upper and lower case.
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

// The whole of `text` as a decimal int. from_chars skips no blanks and takes no plus sign, so "
// 12" and "+12" fail, and a number too large for int comes back as an error in ec. A minus sign is
// accepted, so callers check the range themselves.
bool ParseInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // ptr == end refuses trailing characters. For "12px" value has already become 12 although the
  // result is false, so it must not be used after a failure.
  return !text.empty() && ec == std::errc() && ptr == end;
}

// The whole of `text` as a finite number.
bool ParseFinite(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars reads "inf" and "nan" as numbers; the isfinite test is what refuses them.
  return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(value);
}

// "#RRGGBB" as a TColor (red in the low byte).
bool ParseColor(std::string_view text, TColor& color) {
  // Seven characters leave exactly six after the #, so the short form "#RGB" is refused.
  if (text.size() != 7 || text[0] != '#') return false;
  unsigned rgb = 0;
  const char* end = text.data() + text.size();
  // For an unsigned target from_chars takes no minus sign, and in base 16 it stops at the x of a
  // "0x" prefix. With ptr == end below, only six hex digits pass, in either case.
  const auto [ptr, ec] = std::from_chars(text.data() + 1, end, rgb, 16);
  if (ec != std::errc() || ptr != end) return false;
  // Red and blue change places and green stays: "#FF8000" is read as 0xFF8000 and becomes 0xFF |
  // 0x8000 | 0 = 0x0080FF.
  color = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
  return true;
}

// Splits "A<sep>B" at the first separator; false when there is none.
bool SplitAt(std::string_view text, char sep, std::string& a, std::string& b) {
  // Only the first separator counts, so "f1=a=b.txt" gives "f1" and "a=b.txt" and a path or legend
  // may hold further = signs. Either part may be empty while the result is still true.
  const std::size_t at = text.find(sep);
  if (at == std::string_view::npos) return false;
  // `text` is only a view, so neither `a` nor `b` may be the string it looks into: writing `a`
  // would change the characters `b` is cut from.
  a = std::string(text.substr(0, at));
  b = std::string(text.substr(at + 1));
  return true;
}

// Returns false so that a parse function can store its message and refuse in one return statement.
bool Error(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// SLOT=VALUE with the slot among `allowed` (f, z, r).
bool SlotValue(std::string_view option, const std::string& value, std::string_view allowed, int& slot,
               std::string& text, std::string& error) {
  std::string name;
  // "f1=" passes with an empty text; a caller that cannot use that tests for it, as Save does.
  if (!SplitAt(value, '=', name, text)) return Error(error, std::string(option) + " wants SLOT=VALUE, not " + value);
  slot = SlotIndex(name);
  // ResultSlot is 8, so it has to be tested before slot >= 4 or it would count as a ZMA slot. An
  // unknown name, -1, comes out as 'f' here and is caught by slot < 0 on the next line.
  const char kind = slot == ResultSlot ? 'r' : (slot >= 4 ? 'z' : 'f');
  if (slot < 0 || allowed.find(kind) == std::string_view::npos)
    return Error(error, std::string(option) + ": no slot " + name + " here");
  return true;
}

// An action of the form SLOT=TEXT with the slot among `allowed`.
template <typename Action, std::string Action::*Text>
bool SlotText(std::string_view option, Values v, std::string_view allowed, RenderOptions& o, std::string& error) {
  // Text names the member that receives the part after the =, so one body serves LoadAction::path,
  // OffsetAction::text and LegendAction::text. The action is appended only once the slot has been
  // accepted.
  Action a;
  if (!SlotValue(option, v[0], allowed, a.slot, a.*Text, error)) return false;
  o.actions.emplace_back(std::move(a));
  return true;
}

// The result slot is not allowed here, because it is filled by the calculator and not from a file.
bool Load(std::string_view option, Values v, RenderOptions& o, std::string& error) {
  return SlotText<LoadAction, &LoadAction::path>(option, v, "fz", o, error);
}

bool Import(std::string_view option, Values v, RenderOptions& o, std::string& error) {
  if (!Load(option, v, o, error)) return false;
  // Load has just appended a LoadAction, so back() is that very action and std::get finds the type
  // it asks for. A refused Load appends nothing and has already returned.
  std::get<LoadAction>(o.actions.back()).import = true;
  return true;
}

bool Calc(std::string_view, Values v, RenderOptions& o, std::string& error) {
  constexpr std::array<std::string_view, 4> operators = {"+", "-", "/", "x"};
  // The operator's position becomes CalcAction::op, from + as 0 to x as 3, and RenderSession adds
  // 4 to it to find the operator's place on the panel.
  const CalcAction a{SlotIndex(v[0]), IndexIn(operators, v[1]), SlotIndex(v[2])};
  // SlotIndex also knows z1..z4 as 4..7 and r as 8, hence the upper bounds: "--calc r - f2" is
  // refused.
  if (a.first < 0 || a.first > 3 || a.second < 0 || a.second > 3) return Error(error, "--calc operands are f1..f4");
  if (a.op < 0) return Error(error, "--calc operator is one of + - / x");
  o.actions.emplace_back(a);
  return true;
}

bool Smooth(std::string_view option, Values v, RenderOptions& o, std::string& error) {
  SmoothAction a;
  std::string index;
  if (!SlotValue(option, v[0], "fzr", a.slot, index, error)) return false;
  // Letters, a missing number and a number out of range share one message. The lower bound is
  // needed because ParseInt lets "-1" through.
  if (!ParseInt(index, a.index) || a.index < 0 || a.index > 6) return Error(error, "--smooth index is 0..6");
  o.actions.emplace_back(a);
  return true;
}

// Serves the options whose only word is a slot name; kOptions chooses the action type. The type
// needs nothing but a slot member to be filled in.
template <typename Action>
bool SlotOnly(std::string_view option, Values v, RenderOptions& o, std::string& error) {
  Action a;
  a.slot = SlotIndex(v[0]);
  // Slots 4..7 are impedances and are refused, while the result slot passes although its index is
  // higher.
  if (a.slot < 0 || (a.slot >= 4 && a.slot != ResultSlot))
    return Error(error, std::string(option) + ": no slot " + v[0] + " here");
  o.actions.emplace_back(a);
  return true;
}

bool Delay(std::string_view option, Values v, RenderOptions& o, std::string& error) {
  DelayAction a;
  std::string ms;
  if (!SlotValue(option, v[0], "fr", a.slot, ms, error)) return false;
  // ParseFinite runs first, so the comparison sees a real number; "f1=" and "f1=nan" fail there.
  // Zero is allowed.
  if (!ParseFinite(ms, a.milliseconds) || a.milliseconds < 0.0)
    return Error(error, "--delay wants SLOT=MS with MS a finite number of milliseconds, 0 or more");
  o.actions.emplace_back(a);
  return true;
}

// The offset stays text: ApplySlotOffset checks it when the action is applied, so a bad number is
// reported then as the window's message and not here as a usage error.
bool Offset(std::string_view option, Values v, RenderOptions& o, std::string& error) {
  // The settings window keeps the offset field of a ZMA slot disabled: impedances have none.
  return SlotText<OffsetAction, &OffsetAction::text>(option, v, "fr", o, error);
}

bool Limits(std::string_view option, Values v, RenderOptions& o, std::string& error) {
  LimitsAction a;
  std::string both;
  if (!SlotValue(option, v[0], "fzr", a.slot, both, error)) return false;
  // "z2=20:2000" gives slot 5 with "20" and "2000". The limits stay text, and even an empty side
  // is left to the field checks that run when the action is applied.
  if (!SplitAt(both, ':', a.fmin, a.fmax)) return Error(error, "--limits wants SLOT=FMIN:FMAX");
  o.actions.emplace_back(std::move(a));
  return true;
}

bool View(std::string_view, Values v, RenderOptions& o, std::string& error) {
  ViewAction a;
  if (!SplitAt(v[0], ':', a.fmin, a.fmax)) return Error(error, "--view wants FMIN:FMAX");
  o.actions.emplace_back(std::move(a));
  return true;
}

// Field is a template argument so that --db-range and --zmax each have a function of their own to
// put in kOptions. Nothing is refused here; the text is checked when the action is applied.
template <RangeField Field>
bool Range(std::string_view, Values v, RenderOptions& o, std::string&) {
  o.actions.emplace_back(RangeFieldAction{Field, v[0]});
  return true;
}

bool Switch(std::string_view, Values v, RenderOptions& o, std::string& error) {
  // RenderSession uses the position in this table as the subscript into state_.Switches, so moving
  // a name would make it set another switch.
  constexpr std::array<std::string_view, 8> switches = {"HzLabel",    "HzScale",    "dBLabel", "dBScale",
                                                        "PhaseLabel", "PhaseScale", "ZLabel",  "ZScale"};
  std::string name, on;
  if (!SplitAt(v[0], '=', name, on)) return Error(error, "--switch wants NAME=0|1");
  const int index = IndexIn(switches, name);
  if (index < 0) return Error(error, "--switch: no switch " + name);
  // Only the exact words pass, so "true" or "01" is refused and the comparison below can treat
  // everything but "1" as off.
  if (on != "0" && on != "1") return Error(error, "--switch value is 0 or 1");
  o.actions.emplace_back(SwitchAction{index, on == "1"});
  return true;
}

bool Phase(std::string_view, Values v, RenderOptions& o, std::string& error) {
  // With other words turned away here, comparing with "pixel" alone is enough to tell the two
  // modes apart.
  if (v[0] != "pixel" && v[0] != "dotline") return Error(error, "--phase is pixel or dotline");
  o.actions.emplace_back(PhaseAction{v[0] == "pixel"});
  return true;
}

// NAME is a diagram colour or SLOT.mag / SLOT.phase.
bool Color(std::string_view, Values v, RenderOptions& o, std::string& error) {
  std::string name, colour;
  TColor value = 0;
  if (!SplitAt(v[0], '=', name, colour) || !ParseColor(colour, value))
    return Error(error, "--color wants NAME=#RRGGBB");
  std::string slot, part;
  // The dot tells a curve's colour from a diagram colour, as none of the names further down holds
  // one. "z1.phase=#0000FF" becomes slot 4, PhaseColor and the value 0xFF0000.
  if (SplitAt(name, '.', slot, part)) {
    const int index = SlotIndex(slot);
    if (index < 0 || (part != "mag" && part != "phase")) return Error(error, "--color: no colour " + name);
    o.actions.emplace_back(
        CurveColorAction{index, part == "mag" ? &ResponseSlot::MagColor : &ResponseSlot::PhaseColor, value});
    return true;
  }
  constexpr std::array<std::string_view, 5> names = {"background", "dbgrid", "text", "deggrid", "ohmgrid"};
  // Runs parallel to `names`: a new colour needs both sizes raised and its entry at the same place
  // in each. A member left out would be a null member pointer.
  constexpr std::array<TColor DiagramColors::*, 5> members = {
      &DiagramColors::BackgroundColor, &DiagramColors::DbGridColor, &DiagramColors::TextLabelColor,
      &DiagramColors::DegGridColor, &DiagramColors::OhmGridColor};
  const int index = IndexIn(names, name);
  if (index < 0) return Error(error, "--color: no colour " + name);
  o.actions.emplace_back(DiagramColorAction{members[static_cast<std::size_t>(index)], value});
  return true;
}

// All three kinds of slot have a legend, and "f1=" is accepted and sets an empty caption.
bool Legend(std::string_view option, Values v, RenderOptions& o, std::string& error) {
  return SlotText<LegendAction, &LegendAction::text>(option, v, "fzr", o, error);
}

bool LegendPos(std::string_view option, Values v, RenderOptions& o, std::string& error) {
  LegendPosAction a;
  std::string place, x, y;
  if (!SlotValue(option, v[0], "fzr", a.slot, place, error)) return false;
  // The coordinates may be negative and have no range check: "f1=-5:20" gives x = -5 and y = 20.
  if (!SplitAt(place, ':', x, y) || !ParseInt(x, a.x) || !ParseInt(y, a.y))
    return Error(error, "--legend-pos wants SLOT=X:Y");
  o.actions.emplace_back(a);
  return true;
}

bool PaintLabels(std::string_view, Values, RenderOptions& o, std::string&) {
  o.actions.emplace_back(PaintLabelsAction{});
  return true;
}

bool Save(std::string_view option, Values v, RenderOptions& o, std::string& error) {
  // Saving is an action and not a field like output, because it has to write the slot as the
  // options before it left it. Several saves may be given.
  SaveAction a;
  if (!SlotValue(option, v[0], "fzr", a.slot, a.path, error)) return false;
  if (a.path.empty()) return Error(error, "--save needs a path");
  o.actions.emplace_back(std::move(a));
  return true;
}

bool Output(std::string_view, Values v, RenderOptions& o, std::string& error) {
  // An empty output means that no picture is wanted, so an empty path is refused here before
  // WholeError could take it for that.
  if (v[0].empty()) return Error(error, "an empty output path");
  o.output = v[0];
  return true;
}

bool Compression(std::string_view, Values v, RenderOptions& o, std::string& error) {
  constexpr std::array<std::string_view, 3> levels = {"fast", "small", "smallest"};
  const int index = IndexIn(levels, v[0]);
  if (index < 0) return Error(error, "--png-compression is fast, small or smallest");
  // The index is cast straight to the enum, so `levels` has to list the words in the order of
  // PngCompression's values.
  o.picture.compression = static_cast<PngCompression>(index);
  return true;
}

bool Scale(std::string_view, Values v, RenderOptions& o, std::string& error) {
  // ParseInt writes directly into the options, even a value that is then refused;
  // ParseRenderOptions returns no options in that case, so it goes no further.
  if (!ParseInt(v[0], o.picture.scale) || o.picture.scale < 1 || o.picture.scale > kMaxPictureScale)
    return Error(error, "--scale is 1.." + std::to_string(kMaxPictureScale));
  return true;
}

bool Csv(std::string_view, Values v, RenderOptions& o, std::string& error) {
  // As with output, empty is kept to mean that the option was not given; --report below follows
  // the same rule.
  if (v[0].empty()) return Error(error, "an empty --csv path");
  o.csv = v[0];
  return true;
}

bool Report(std::string_view, Values v, RenderOptions& o, std::string& error) {
  if (v[0].empty()) return Error(error, "an empty --report path");
  o.report = v[0];
  return true;
}

// Zero is refused along with negative numbers, which gives --report-band its 0 < LO.
bool ParseFrequency(const std::string& text, double& value) { return ParseFinite(text, value) && value > 0.0; }

bool ReportBandOption(std::string_view option, Values v, RenderOptions& o, std::string& error) {
  ReportBand band;
  std::string both, low, high;
  if (!SlotValue(option, v[0], "fr", band.slot, both, error)) return false;
  // Both ends are parsed before they are compared. The comparison is strict, so "f1=200:200" is
  // refused, while "f1=200:2000" gives slot 0 with 200 and 2000.
  if (!SplitAt(both, ':', low, high) || !ParseFrequency(low, band.low) || !ParseFrequency(high, band.high) ||
      !(band.low < band.high))
    return Error(error, "--report-band wants SLOT=LO:HI with 0 < LO < HI in Hz");
  // A second band for the same slot is added behind the first and does not replace it.
  o.reportBands.push_back(band);
  return true;
}

bool SkipExisting(std::string_view, Values, RenderOptions& o, std::string&) {
  // Valid with or without --batch, so WholeError has no rule for it.
  o.skipExisting = true;
  return true;
}

bool Batch(std::string_view, Values v, RenderOptions& o, std::string&) {
  // batch is an optional, so WholeError sees that the option was given even when the file name is
  // empty.
  o.batch = v[0];
  return true;
}

bool Jobs(std::string_view, Values v, RenderOptions& o, std::string& error) {
  // Parsed into a local so that o.jobs gets a value only from a valid number; whether it has one
  // is what WholeError tests.
  int jobs = 0;
  if (!ParseInt(v[0], jobs) || jobs < 1 || jobs > kMaxJobs)
    return Error(error, "--jobs is 1.." + std::to_string(kMaxJobs));
  o.jobs = jobs;
  return true;
}

// On is a template argument because the table holds plain function pointers, which cannot carry a
// value. When both options are given, the later one wins.
template <bool On>
bool Progress(std::string_view, Values, RenderOptions& o, std::string&) {
  o.progress = On;
  return true;
}

bool Help(std::string_view, Values, RenderOptions& o, std::string&) {
  o.help = true;
  return true;
}

bool Version(std::string_view, Values, RenderOptions& o, std::string&) {
  o.version = true;
  return true;
}

// One row of the option table. `values` is the exact length of the span that `parse` receives, and
// the functions read v[0] and onwards without a check, so the count must cover every word they
// use: Calc reads up to v[2] and has 3.
struct OptionEntry {
  std::string_view name;
  std::size_t values;  // how many words follow the option
  bool (*parse)(std::string_view option, Values values, RenderOptions& options, std::string& error);
};

// Two spellings of an option are two rows with the same function. The function is given the
// spelling that was typed, for use in its messages.
constexpr OptionEntry kOptions[] = {
    {"--load", 1, Load},
    {"--import", 1, Import},
    {"--calc", 3, Calc},
    {"--min-phase", 1, SlotOnly<MinPhaseAction>},
    {"--delay", 1, Delay},
    {"--invert", 1, SlotOnly<InvertAction>},
    {"--smooth", 1, Smooth},
    {"--offset", 1, Offset},
    {"--limits", 1, Limits},
    {"--view", 1, View},
    {"--db-range", 1, Range<RangeField::DbRange>},
    {"--zmax", 1, Range<RangeField::ZMax>},
    {"--switch", 1, Switch},
    {"--phase", 1, Phase},
    {"--color", 1, Color},
    {"--legend", 1, Legend},
    {"--legend-pos", 1, LegendPos},
    {"--paint-labels", 0, PaintLabels},
    {"--save", 1, Save},
    {"--csv", 1, Csv},
    {"--report", 1, Report},
    {"--report-band", 1, ReportBandOption},
    {"--skip-existing", 0, SkipExisting},
    {"-o", 1, Output},
    {"--output", 1, Output},
    {"--png-compression", 1, Compression},
    {"--scale", 1, Scale},
    {"--batch", 1, Batch},
    {"--jobs", 1, Jobs},
    {"--progress", 0, Progress<true>},
    {"--no-progress", 0, Progress<false>},
    {"-h", 0, Help},
    {"--help", 0, Help},
    {"--version", 0, Version},
};

// Names must match in full, so neither "--out" nor "--output=a.png" is found. The pointer refers
// to the constant table and stays valid.
const OptionEntry* FindOption(std::string_view name) {
  for (const OptionEntry& entry : kOptions)
    if (entry.name == name) return &entry;
  return nullptr;
}

// Saves are kept among the actions, so the list has to be searched to learn whether one was asked
// for.
bool HasSave(const RenderOptions& options) {
  for (const RenderAction& action : options.actions)
    if (std::holds_alternative<SaveAction>(action)) return true;
  return false;
}

// What the options as a whole lack or combine wrongly; empty when they make one invocation.
std::string WholeError(const RenderOptions& options) {
  // A batch takes its actions and output paths from the lines of its file, so those given beside
  // it are refused. It returns before the output test below, which it could not pass.
  if (options.batch) {
    if (!options.actions.empty() || !options.output.empty() || !options.csv.empty() || !options.report.empty() ||
        !options.reportBands.empty())
      return "--batch takes no other options but --jobs, --skip-existing and --progress";
    return {};
  }
  if (options.jobs) return "--jobs goes with --batch";
  // Tests whether the optional holds a value and not the value itself, so --no-progress without
  // --batch is refused too.
  if (options.progress) return "--progress goes with --batch";
  // A picture, a CSV, a report or a save each count as output; --report-band alone does not.
  if (options.output.empty() && options.csv.empty() && options.report.empty() && !HasSave(options))
    return "no output: give -o FILE.png or --save";
  return {};
}

}  // namespace

std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& args, std::string& error) {
  RenderOptions options;
  std::size_t pos = 0;
  while (pos < args.size()) {
    const std::string& option = args[pos++];
    const OptionEntry* entry = FindOption(option);
    if (!entry) {
      error = "unknown option " + option;
      return std::nullopt;
    }
    // pos never exceeds args.size(), so the subtraction cannot wrap. For "--calc f1 -" two words
    // are left where three are needed, and the option is refused before the span is built.
    if (args.size() - pos < entry->values) {
      error = option + " needs a value";
      return std::nullopt;
    }
    // The span looks into args and copies nothing. Its words are taken whatever they look like, so
    // "-o --save" makes "--save" the output path.
    const Values values(args.data() + pos, entry->values);
    pos += entry->values;
    // Help and version act only once their turn comes: an error in an earlier word still wins,
    // while later words are not read and WholeError is not asked, so --help needs no output.
    if (!entry->parse(option, values, options, error)) return std::nullopt;
    // Help and version are answered whatever follows them.
    if (options.help || options.version) return options;
  }
  // On success this also clears whatever error held before the call.
  error = WholeError(options);
  if (!error.empty()) return std::nullopt;
  return options;
}

}  // namespace tonplot
