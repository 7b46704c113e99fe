#pragma once

#include <vector>

#include "core/response/response_slot.h"

namespace tonplot {

// Grid points taken on each side of the centre for a smoothing index (0 for an unknown index).
int SmoothingHalfWidth(int smoothingIndex);

// The index runs a slot's smoothing admits, worked out once for a whole curve: neighbours
// within the grid's span, and phase steps whose first point lies within the slot's limits.
struct SmoothingWindow {
  int halfWidth = 0;
  int gridFirst = 0;
  int gridLast = -1;
  int limitFirst = 0;
  int limitLast = -1;
  // Per phase step J (J to J + 1) within the limits: +1 or -1 where it wraps, else 0; empty
  // without smoothing.
  std::vector<double> stepWraps;
  // Per step J: the first wrapping step at or after J (kGridPoints - 1 when none follows).
  std::vector<int> nextWrap;
};
SmoothingWindow MakeSmoothingWindow(const ResponseSlot& slot);

// Moving average of the slot's magnitudes around grid index k (centre value first).
double SmoothedValue(const ResponseSlot& slot, int k);
double SmoothedValue(const ResponseSlot& slot, const SmoothingWindow& window, int k);

// Moving average of the phases around k, unwrapped from the window's first value and wrapped
// back into -180 ... 180.
double SmoothedPhase(const ResponseSlot& slot, int k);
double SmoothedPhase(const ResponseSlot& slot, const SmoothingWindow& window, int k);

// Brings a phase into -180 ... 180 by whole turns (-180 and 180 themselves stay).
double WrapPhase(double degrees);

}  // namespace tonplot
