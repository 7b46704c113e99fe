#pragma once

#include "response/tonplot_state.h"
#include "diagram/diagram_canvas.h"

namespace tonplot {

// Fills the image with the background colour inside a one-pixel frame of the dB grid colour; the
// pen and brush set here stay in force for the scales.
void DrawBackground(TonplotState& state, DiagramCanvas& canvas);
// Frequency marks and labels below the plot (when HzLabelOn); chooses the margins first.
void DrawFrequencyAxis(TonplotState& state, DiagramCanvas& canvas);
// dB caption, marks and labels (when DbLabelOn); rounds DbScaleTop, so the peak search runs before.
void DrawDbScale(TonplotState& state, DiagramCanvas& canvas);
// Ohm caption, marks and labels (when ZLabelOn).
void DrawOhmScale(TonplotState& state, DiagramCanvas& canvas);
// Degree caption, marks and labels right of the plot (when PhaseLabelOn).
void DrawDegreeScale(TonplotState& state, DiagramCanvas& canvas);
// "Hz" centred below the plot and the maker text at the bottom-right corner.
void DrawFooter(TonplotState& state, DiagramCanvas& canvas);
// The closed rectangle of the plot border with the current pen.
void DrawPlotBorder(TonplotState& state, DiagramCanvas& canvas);

}  // namespace tonplot
