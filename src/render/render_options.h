#pragma once

#include <optional>
#include <string>
#include <vector>

#include "response/response_slot.h"

namespace tonplot {

// One command-line option of tonplot-render, in the order given.
struct RenderAction {
  enum class Kind { Load, Calc, Smooth, Offset, Limits, View, DbRange, ZMax, Switch, Phase, Color, Legend,
                    LegendPos, PaintLabels, Save };
  Kind kind = Kind::Load;
  int slot = -1;       // slot index, or the first operand of Calc
  int number = 0;      // smoothing index, switch index, operator, or legend x
  int number2 = 0;     // switch value, second operand, phase pixels flag, or legend y
  std::string text;    // path, field text, colour name or legend text
  std::string text2;   // the second field text of Limits and View
  TColor color = 0;
};

struct RenderOptions {
  std::vector<RenderAction> actions;
  std::string output;  // the PNG to write; empty for none
  bool help = false;
};

// The options, or nothing with `error` saying what is wrong with them.
std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& args, std::string& error);

// The --help text.
extern const char* const RenderHelpText;

}  // namespace tonplot
