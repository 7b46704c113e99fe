#pragma once

#include "core/diagram/diagram_canvas.h"
#include "core/diagram/diagram_state.h"
#include "core/diagram/smoothed_curves.h"

namespace tonplot {

// Which of a slot's two curves the diagram shows: its own switches and the label switches.
struct ShownCurves {
  bool magnitude = false;
  bool phase = false;
};
ShownCurves ShownCurvesOf(const PlotState& state, int slotIndex);

// Every slot's shown curves in slot order (magnitude or impedance, then phase), so a higher index
// lies on top; smoothed values come from `smoothed`, which computes those whose inputs changed since
// its last redraw.
void DrawCurves(const PlotState& state, DiagramCanvas& canvas, SmoothedCurves& smoothed);

}  // namespace tonplot
