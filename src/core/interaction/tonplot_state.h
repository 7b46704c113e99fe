#pragma once

#include "core/diagram/diagram_state.h"
#include "core/interaction/comment_labels.h"
#include "core/interaction/pointer_state.h"
#include "core/rangecalc/calculator.h"

namespace tonplot {

// Everything the main window owns apart from its controls: the slots, the shown ranges, the
// diagram's choices and its last layout (PlotState, what a redraw reads), and what the user's
// actions add to it.
struct TonplotState : PlotState {
  bool EditMode = false;
  int SettingsSlot = -1;  // index into Slots, -1 for none
  int EditSlot = -1;      // index into Slots, -1 for none

  PointerState Pointer;
  CalculatorSelection Calc;
  CommentLabelArray Labels = MakeCommentLabels();
};

}  // namespace tonplot
