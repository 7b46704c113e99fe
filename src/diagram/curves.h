#pragma once

#include "diagram/diagram_canvas.h"
#include "diagram/diagram_state.h"

namespace tonplot {

// Every slot's shown curves in slot order (magnitude or impedance, then phase), so a higher index lies on top.
void DrawCurves(const PlotState& state, DiagramCanvas& canvas);

}  // namespace tonplot
