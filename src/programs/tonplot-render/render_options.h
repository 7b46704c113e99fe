#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/diagram/diagram_state.h"
#include "core/rangecalc/range_fields.h"
#include "core/report/report_figures.h"
#include "core/response/response_slot.h"
#include "draw/picture_output.h"

namespace tonplot {

// One command-line option of tonplot-render, in the order given; slots are indices into Slots.
struct LoadAction {
  int slot = 0;
  std::string path;
  bool import = false;  // --import: the file goes through the converter first
};
struct CalcAction {
  int first = 0;   // f1..f4 as 0..3
  int op = 0;      // + - / x as 0..3
  int second = 0;  // f1..f4 as 0..3
};
struct SmoothAction {
  int slot = 0;
  int index = 0;
};
struct OffsetAction {
  int slot = 0;
  std::string text;
};
struct LimitsAction {
  int slot = 0;
  std::string fmin;
  std::string fmax;
};
struct ViewAction {
  std::string fmin;
  std::string fmax;
};
// --db-range and --zmax: one of the main window's range fields.
struct RangeFieldAction {
  RangeField field = RangeField::DbRange;
  std::string text;
};
struct SwitchAction {
  int index = 0;  // HzLabel HzScale dBLabel dBScale PhaseLabel PhaseScale ZLabel ZScale
  bool on = false;
};
struct PhaseAction {
  bool pixels = true;
};
struct DiagramColorAction {
  TColor DiagramColors::*colour = nullptr;
  TColor value = 0;
};
struct CurveColorAction {
  int slot = 0;
  TColor ResponseSlot::*colour = nullptr;
  TColor value = 0;
};
struct LegendAction {
  int slot = 0;
  std::string text;
};
struct LegendPosAction {
  int slot = 0;
  int x = 0;
  int y = 0;
};
struct PaintLabelsAction {};
// --min-phase, --delay and --invert: the phase of an FRD slot or the result, before the calculator sees it.
struct MinPhaseAction {
  int slot = 0;
};
struct DelayAction {
  int slot = 0;
  double milliseconds = 0.0;
};
struct InvertAction {
  int slot = 0;
};
struct SaveAction {
  int slot = 0;
  std::string path;
};

using RenderAction =
    std::variant<LoadAction, CalcAction, SmoothAction, OffsetAction, LimitsAction, ViewAction, RangeFieldAction,
                 SwitchAction, PhaseAction, DiagramColorAction, CurveColorAction, LegendAction, LegendPosAction,
                 PaintLabelsAction, SaveAction, MinPhaseAction, DelayAction, InvertAction>;

struct RenderOptions {
  std::vector<RenderAction> actions;
  std::string output;                // the PNG to write; empty for none
  PictureOptions picture;            // --png-compression and --scale
  std::optional<std::string> batch;  // --batch FILE: every line of FILE is one invocation
  std::optional<int> jobs;           // --jobs N: how many batch lines may run at once
  std::string csv;                   // --csv FILE: every slot's values; empty for none
  std::string report;                // --report FILE: the figures as JSON, "-" for standard output
  std::vector<ReportBand> reportBands;
  bool skipExisting = false;     // the job is not run while its outputs are newer than its inputs
  std::optional<bool> progress;  // --progress, --no-progress: a batch's progress line on or off
  bool help = false;
  bool version = false;
};

// The options, or nothing with `error` saying what is wrong with them.
std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& args, std::string& error);

// The --help text, and the line that follows a usage error.
extern const char* const RenderHelpText;
extern const char* const RenderUsageLine;

}  // namespace tonplot
