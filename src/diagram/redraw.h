#pragma once

#include <string>
#include <vector>

#include "response/tonplot_state.h"
#include "diagram/diagram_canvas.h"

namespace tonplot {

// A visible comment label to paint into the picture, at its place in image pixels.
struct PaintedLabel {
  std::string caption;
  TColor color = 0;
  int x = 0;
  int y = 0;
};

// Repaints the whole diagram from the state. With `labels` (the clipboard copy) their captions
// are painted right after the background, under the grid and the curves.
void Draw_Box(TonplotState& state, DiagramCanvas& canvas, const std::vector<PaintedLabel>* labels = nullptr);

}  // namespace tonplot
