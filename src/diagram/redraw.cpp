#include "diagram/redraw.h"

#include "diagram/axis_mapping.h"
#include "diagram/curves.h"
#include "diagram/scales.h"

namespace tonplot {

void Draw_Box(TonplotState& state, DiagramCanvas& canvas, const std::vector<PaintedLabel>* labels) {
  state.Geometry.ImageWidth = canvas.Width();
  state.Geometry.ImageHeight = canvas.Height();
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
  FindDbScalePeak(state);
  DrawDbScale(state, canvas);
  DrawOhmScale(state, canvas);
  DrawDegreeScale(state, canvas);
  DrawFooter(state, canvas);
  DrawPlotBorder(state, canvas);
  DrawCurves(state, canvas);
}

}  // namespace tonplot
