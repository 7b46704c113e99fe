#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/response/response_slot.h"

namespace tonplot {

// The calculator's operation, in the order of its operator panels.
enum class CalcOp { None = -1, Plus, Minus, Divide, Times };

// The calculator's selection: -1 for no operand, else slot 0..3.
struct CalculatorSelection {
  int CalcFirstOperand = -1;
  int CalcSecondOperand = -1;
  CalcOp CalcOperator = CalcOp::None;
  // Which of the twelve panels are lit: 0..3 first operand, 4..7 operator, 8..11 second operand.
  std::array<bool, 12> PanelLit{};
};

// The calculator's twelve panels: 0..3 first operand, 4..7 operator (+ - / x), 8..11 second operand.
using CalcPanelsLit = std::array<bool, 12>;

// A click on panel `index` (0..11): the row's lights after it, and the row's selection reset to
// none when the click switched a lit panel off.
void CalcPanelClick(CalcPanelsLit& lit, CalculatorSelection& selection, int index);

// Lowest magnitude stored where a sum or difference is exactly zero (its dB value is -infinity).
inline constexpr double kCalcFloorDb = -300.0;

struct CalcOutcome {
  bool ok = false;
  std::string message;  // the message box text when not ok
};

// The "=" button without its window effects: reads the selection from the lit panels (checking
// that the operand slots are loaded, in order), then fills ResultSlot with the operation and its
// peak. CalculatorEquals adds what follows: the result's label, indicator and dB switch.
CalcOutcome RunCalculator(SlotModel& model, CalculatorSelection& selection, const CalcPanelsLit& lit);

// Operates on two slots' arrays index by index into `result` (Freqs rebuilt, Peak set).
// Returns the grid ratio.
double ComputeResponse(const ResponseSlot& a, const ResponseSlot& b, CalcOp op, ResponseSlot& result);

// "%s + %s" (or - / x) of the operands' label texts.
std::string ResultLabelText(std::string_view first, std::string_view second, CalcOp op);

}  // namespace tonplot
