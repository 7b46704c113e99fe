#pragma once

#include "core/diagram/diagram_canvas.h"
#include "core/diagram/diagram_state.h"

namespace tonplot {

// Fills the image with the background colour inside a one-pixel frame of the dB grid colour; the
// pen and brush set here stay in force for the scales.
void DrawBackground(const PlotState& state, DiagramCanvas& canvas);
// Frequency marks and labels below the plot (when HzLabelOn), at the margins the layout chose.
void DrawFrequencyAxis(const PlotState& state, DiagramCanvas& canvas);
// dB caption, marks and labels (when DbLabelOn) below the layout's DbScaleTop.
void DrawDbScale(const PlotState& state, DiagramCanvas& canvas);
// Ohm caption, marks and labels (when ZLabelOn).
void DrawOhmScale(const PlotState& state, DiagramCanvas& canvas);
// Degree caption, marks and labels right of the plot (when PhaseLabelOn).
void DrawDegreeScale(const PlotState& state, DiagramCanvas& canvas);
// "Hz" centred below the plot and the maker text at the bottom-right corner.
void DrawFooter(const PlotState& state, DiagramCanvas& canvas);
// The closed rectangle of the plot border with the current pen.
void DrawPlotBorder(const PlotState& state, DiagramCanvas& canvas);

}  // namespace tonplot
