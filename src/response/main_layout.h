#pragma once

namespace tonplot {

// Where the diagram image and the comment labels start in the main window's client area; the
// window and the headless renderer both place labels from these.
inline constexpr int DiagramImageLeft = 10;
inline constexpr int DiagramImageTop = 10;
inline constexpr int CommentLabelLeft = 80;
inline constexpr int CommentLabelTop = 64;
inline constexpr int CommentLabelSpacing = 24;

}  // namespace tonplot
