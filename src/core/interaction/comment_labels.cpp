/*
 * Collects the visible comment labels for painting, measuring each caption on the target canvas so
 * that one crossing the right border can be shifted left.
 */
#include "core/interaction/comment_labels.h"

#include "core/interaction/label_drag.h"

namespace tonplot {

std::vector<PaintedLabel> VisibleCommentLabels(const CommentLabelArray& labels, const SlotArray& slots,
                                               const DiagramCanvas& canvas) {
  std::vector<PaintedLabel> painted;
  for (int n = 0; n < SlotCount; ++n) {
    const CommentLabel& label = labels[static_cast<std::size_t>(n)];
    if (!label.Visible) continue;
    const ControlRect box{label.X, label.Y, canvas.TextWidth(label.Caption), canvas.TextHeight(label.Caption)};
    // The image starts at (0, 0) because label positions are already image pixels; Y passes
    // through uncorrected.
    const int x = KeepLabelInside(box, {0, 0, canvas.Width(), canvas.Height()});
    painted.push_back({label.Caption, slots[static_cast<std::size_t>(n)].MagColor, x, label.Y});
  }
  return painted;
}

}  // namespace tonplot
