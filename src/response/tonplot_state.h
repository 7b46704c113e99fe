#pragma once

#include <array>
#include <string>

#include "diagram/diagram_state.h"
#include "response/frequency_grid.h"
#include "response/main_layout.h"
#include "response/response_slot.h"

namespace tonplot {

inline constexpr double DbRangeLow = 1.0;
inline constexpr double DbRangeHigh = 100.0;
inline constexpr double ZMaxLow = 1.0;
inline constexpr double ZMaxHigh = 300.0;
inline constexpr double OffsetLow = -100.0;
inline constexpr double OffsetHigh = 100.0;

// What the pointer under the cross-hair stands for on the four scales.
struct CursorReading {
  double frequency = 0.0;  // Hz
  double level = 0.0;      // dB
  double phase = 0.0;      // degrees
  double impedance = 0.0;  // ohm
};

// Pointer state shared by mouse editing and comment-label dragging (they never overlap).
struct PointerState {
  bool PointerDown = false;
  int LastPointerX = 0;
  int LastPointerY = 0;
  CursorReading LastReading;
};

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

// A slot's comment label: its caption, whether it is shown, and its top-left corner in image pixels.
struct CommentLabel {
  std::string Caption = "Комментарий";
  bool Visible = false;
  int X = 0;
  int Y = 0;
};

using CommentLabelArray = std::array<CommentLabel, SlotCount>;

// The labels where the main window first places them, one under the other.
inline CommentLabelArray MakeCommentLabels() {
  CommentLabelArray labels;
  for (int n = 0; n < SlotCount; ++n) {
    labels[static_cast<std::size_t>(n)].X = CommentLabelLeft - DiagramImageLeft;
    labels[static_cast<std::size_t>(n)].Y = CommentLabelTop + CommentLabelSpacing * n - DiagramImageTop;
  }
  return labels;
}

// Everything the main window owns apart from its controls.
struct TonplotState {
  double ViewFreqMin = 20.0;
  double ViewFreqMax = 20000.0;
  bool EditMode = false;
  double DbRange = 40.0;
  double ZMax = 40.0;
  SlotArray Slots = MakeSlots();
  int SettingsSlot = -1;  // index into Slots, -1 for none
  int EditSlot = -1;      // index into Slots, -1 for none

  DiagramColors Colors;
  DiagramSwitches Switches;
  DiagramGeometry Geometry;
  double DbScaleTop = 0.0;
  double GridRatio = 0.0;

  PointerState Pointer;
  CalculatorSelection Calc;
  CommentLabelArray Labels = MakeCommentLabels();
};

}  // namespace tonplot
