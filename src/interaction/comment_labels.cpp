/*
 * Gathers the visible comment labels in slot order, pairing each caption and position with the
 * MagColor of the slot at the same index.
 */
#include "interaction/comment_labels.h"

namespace tonplot {

std::vector<PaintedLabel> VisibleCommentLabels(const TonplotState& state) {
  std::vector<PaintedLabel> painted;
  for (int n = 0; n < SlotCount; ++n) {
    const CommentLabel& label = state.Labels[static_cast<std::size_t>(n)];
    if (label.Visible)
      painted.push_back({label.Caption, state.Slots[static_cast<std::size_t>(n)].MagColor, label.X, label.Y});
  }
  return painted;
}

}  // namespace tonplot
