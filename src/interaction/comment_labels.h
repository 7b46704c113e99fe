#pragma once

#include <vector>

#include "diagram/redraw.h"
#include "response/tonplot_state.h"

namespace tonplot {

// The shown comment labels, each in its slot's colour at its place on the image (a caption that
// reaches the right border pulled back inside, as the window shows it), for painting them into a
// copied or rendered picture on `canvas`.
std::vector<PaintedLabel> VisibleCommentLabels(const TonplotState& state, const DiagramCanvas& canvas);

}  // namespace tonplot
