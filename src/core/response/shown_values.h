#pragma once

#include "core/response/response_slot.h"
#include "core/response/smoothing.h"

namespace tonplot {

// A slot's level at grid index k as drawn and saved: smoothed, with the slot's offset added.
double ShownLevel(const ResponseSlot& slot, const SmoothingWindow& window, int k);

// A slot's phase at grid index k as drawn and saved: smoothed and brought into -180 ... 180.
double ShownPhase(const ResponseSlot& slot, const SmoothingWindow& window, int k);

// Whether grid index k lies within the slot's own frequency limits.
bool WithinLimits(const ResponseSlot& slot, int k);

}  // namespace tonplot
