#pragma once

#include <string>
#include <vector>

#include "core/diagram/diagram_canvas.h"
#include "core/diagram/diagram_state.h"
#include "core/diagram/smoothed_curves.h"

namespace tonplot {

// A visible comment label to paint into the picture, at its place in image pixels.
struct PaintedLabel {
  std::string caption;
  TColor color = 0;
  int x = 0;
  int y = 0;
};

// Paints the laid-out diagram. With `labels` (the clipboard copy) their captions are painted
// right after the background, under the grid and the curves. Smoothed curves are taken from
// `smoothed`, which a window keeps from one redraw for the next.
void PaintDiagram(const PlotState& state, DiagramCanvas& canvas, SmoothedCurves& smoothed,
                  const std::vector<PaintedLabel>* labels = nullptr);

// Repaints the whole diagram: the layout step (LayoutDiagram) for the canvas's size, whose result
// `state` keeps as its layout, then the painting.
void Draw_Box(PlotState& state, DiagramCanvas& canvas, SmoothedCurves& smoothed,
              const std::vector<PaintedLabel>* labels = nullptr);
// The same for a single picture, with smoothed curves computed for it alone.
void Draw_Box(PlotState& state, DiagramCanvas& canvas, const std::vector<PaintedLabel>* labels = nullptr);

}  // namespace tonplot
