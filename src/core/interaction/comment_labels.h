#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/diagram/redraw.h"
#include "core/interaction/main_layout.h"
#include "core/response/response_slot.h"

namespace tonplot {

// A slot's comment label: its caption, whether it is shown, and its top-left corner in image pixels.
struct CommentLabel {
  std::string Caption = "Комментарий";
  bool Visible = false;
  int X = 0;
  int Y = 0;
};

using CommentLabelArray = std::array<CommentLabel, SlotCount>;

// The labels where the main window first places them, one under the other.
inline CommentLabelArray MakeCommentLabels() {
  CommentLabelArray labels;
  for (int n = 0; n < SlotCount; ++n) {
    labels[static_cast<std::size_t>(n)].X = kCommentLabelLeft - kDiagramImageLeft;
    labels[static_cast<std::size_t>(n)].Y = kCommentLabelTop + kCommentLabelSpacing * n - kDiagramImageTop;
  }
  return labels;
}

// The shown comment labels, each in its slot's colour at its place on the image (a caption that
// reaches the right border pulled back inside, as the window shows it), for painting them into a
// copied or rendered picture on `canvas`.
std::vector<PaintedLabel> VisibleCommentLabels(const CommentLabelArray& labels, const SlotArray& slots,
                                               const DiagramCanvas& canvas);

}  // namespace tonplot
