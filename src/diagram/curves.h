#pragma once

#include "diagram/diagram_canvas.h"
#include "response/tonplot_state.h"

namespace tonplot {

// Which of a slot's two curves the diagram shows: its own switches and the label switches.
struct ShownCurves {
  bool magnitude = false;
  bool phase = false;
};
ShownCurves ShownCurvesOf(const TonplotState& state, int slotIndex);

// The shown curves of one loaded slot: magnitude (FRD) or impedance (ZMA), then phase.
void DrawSlotCurves(const TonplotState& state, DiagramCanvas& canvas, int slotIndex);

// Every slot's curves in slot order, so a higher index lies on top.
void DrawCurves(const TonplotState& state, DiagramCanvas& canvas);

}  // namespace tonplot
