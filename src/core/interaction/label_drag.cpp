/*
 * Drags a comment label by the point where it was grabbed and keeps labels off the image's right
 * border.
 */
#include "core/interaction/label_drag.h"

#include <algorithm>

namespace tonplot {

void LabelPress(PointerState& pointer, bool leftButton, int X, int Y) {
  pointer.LastPointerX = X;
  pointer.LastPointerY = Y;
  if (leftButton) pointer.PointerDown = true;
}

std::optional<LabelPosition> LabelMove(const PointerState& pointer, const ControlRect& label, const ControlRect& image,
                                       int X, int Y) {
  if (!pointer.PointerDown) return std::nullopt;
  // X and Y are relative to the label, so their distance from the grab point is the shift: a label
  // at 80 grabbed at 5, with the pointer now at 12, goes to 87.
  const int left = label.left + X - pointer.LastPointerX;
  const int top = label.top + Y - pointer.LastPointerY;
  const bool inside = left > image.left && left + label.width < image.left + image.width && top > image.top &&
                      top + label.height < image.top + image.height;
  if (!inside) return std::nullopt;
  return LabelPosition{left, top};
}

int KeepLabelInside(const ControlRect& label, const ControlRect& image) {
  // In 64 bits, so that a label placed near the int range's end is pulled back, not wrapped round.
  const long long right = 0LL + image.left + image.width;
  if (0LL + label.left + label.width < right) return label.left;
  // In an image 400 wide starting at 0, a label 50 wide goes to 349 and ends at 399.
  return static_cast<int>(std::max(0LL + image.left + 1, right - 1 - label.width));
}

void LabelRelease(PointerState& pointer) { pointer.PointerDown = false; }

}  // namespace tonplot
