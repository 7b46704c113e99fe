#pragma once

namespace tonplot {

// Where the diagram image and the comment labels start in the main window's client area; the
// window and the headless renderer both place labels from these.
inline constexpr int kDiagramImageLeft = 10;
inline constexpr int kDiagramImageTop = 10;
inline constexpr int kCommentLabelLeft = 80;
inline constexpr int kCommentLabelTop = 64;
inline constexpr int kCommentLabelSpacing = 24;

}  // namespace tonplot
