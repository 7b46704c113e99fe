#pragma once

#include <vector>

#include "diagram/redraw.h"
#include "response/tonplot_state.h"

namespace tonplot {

// The shown comment labels, each in its slot's colour at its place on the image, for painting
// them into a copied or rendered picture.
std::vector<PaintedLabel> VisibleCommentLabels(const TonplotState& state);

}  // namespace tonplot
