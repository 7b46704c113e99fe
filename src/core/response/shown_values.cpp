/*
 * Derives the drawn and saved values from a slot's stored points without changing them; the offset
 * is added after smoothing, and k must index the arrays.
 */
#include "core/response/shown_values.h"

namespace tonplot {

double ShownLevel(const ResponseSlot& slot, const SmoothingWindow& window, int k) {
  return SmoothedValue(slot, window, k) + slot.OffsetDb;
}

double ShownPhase(const ResponseSlot& slot, const SmoothingWindow& window, int k) {
  return SmoothedPhase(slot, window, k);
}

bool WithinLimits(const ResponseSlot& slot, int k) {
  return LimitsOf(slot).Contains(slot.Freqs[static_cast<std::size_t>(k)]);
}

}  // namespace tonplot
