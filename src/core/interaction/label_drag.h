#pragma once

#include <optional>

#include "core/interaction/pointer_state.h"

namespace tonplot {

// A control's place in the main window's client coordinates.
struct ControlRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct LabelPosition {
  int left = 0;
  int top = 0;
};

// A press on a comment label at (X, Y) in the label's own coordinates: the grab point is kept
// for any button, a drag starts only with the left one.
void LabelPress(PointerState& pointer, bool leftButton, int X, int Y);

// A move during a drag: the label's new place, keeping the grabbed point under the pointer, or
// nothing when no drag is in progress or the label would not lie strictly inside the image.
std::optional<LabelPosition> LabelMove(const PointerState& pointer, const ControlRect& label, const ControlRect& image,
                                       int X, int Y);

// The left edge that keeps a label whose right side reaches the image's right border strictly
// inside the image (never left of the image's inner left edge); any other label keeps its place.
int KeepLabelInside(const ControlRect& label, const ControlRect& image);

// The release of any button ends the drag.
void LabelRelease(PointerState& pointer);

}  // namespace tonplot
