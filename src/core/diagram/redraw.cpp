/*
 * Runs a redraw in two stages: the layout is computed and stored in the state, then the painters
 * read it and draw from back to front. They share the canvas's pen, brush and font, so their order
 * decides both what covers what and which settings carry over.
 */
#include "core/diagram/redraw.h"

#include "core/diagram/curves.h"
#include "core/diagram/diagram_layout.h"
#include "core/diagram/scales.h"

namespace tonplot {

void PaintDiagram(const PlotState& state, DiagramCanvas& canvas, SmoothedCurves& smoothed,
                  const std::vector<PaintedLabel>* labels) {
  const DiagramCanvas::Picture picture(canvas);
  DrawBackground(state, canvas);
  if (labels != nullptr) {
    // Painted before the grid, so grid dots and curves cover the captions where they cross.
    for (const PaintedLabel& label : *labels) {
      canvas.Font.Color = label.color;
      canvas.TextOut(label.x, label.y, label.caption);
    }
  }
  DrawFrequencyAxis(state, canvas);
  DrawDbScale(state, canvas);
  DrawOhmScale(state, canvas);
  DrawDegreeScale(state, canvas);
  DrawFooter(state, canvas);
  // The solid border comes after the scales so that it covers grid dots lying on its edges.
  DrawPlotBorder(state, canvas);
  DrawCurves(state, canvas, smoothed);
}

void Draw_Box(PlotState& state, DiagramCanvas& canvas, SmoothedCurves& smoothed,
              const std::vector<PaintedLabel>* labels) {
  // Must come before painting, because the painters take their pixel positions from the stored
  // geometry.
  state.SetLayout(LayoutDiagram(state, canvas.Width(), canvas.Height()));
  PaintDiagram(state, canvas, smoothed, labels);
}

void Draw_Box(PlotState& state, DiagramCanvas& canvas, const std::vector<PaintedLabel>* labels) {
  SmoothedCurves smoothed;
  Draw_Box(state, canvas, smoothed, labels);
}

}  // namespace tonplot
