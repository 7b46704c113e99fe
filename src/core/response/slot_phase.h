#pragma once

#include "core/response/response_slot.h"

namespace tonplot {

// Replaces a loaded FRD slot's phases by the minimum phase of its level, wrapped into
// -180 ... 180. The runs of equal points at either end of the grid are the loader's fill beyond
// the file's first and last point, not data: the level is carried on past them by the slopes
// of the data's first and last octave, and the filled points get the phase of that. False, with
// the slot unchanged, when it holds no response or its level is not finite everywhere.
bool SetMinimumPhase(ResponseSlot& slot);

// A delay of `milliseconds`: 360 * f * tau degrees taken from the phase at each f, wrapped.
void DelayPhase(ResponseSlot& slot, double milliseconds);

// The opposite polarity: 180 degrees added to every phase, wrapped.
void InvertPhase(ResponseSlot& slot);

// Whether any phase of the slot is not 0; a file without phase loads as 0 everywhere.
bool HasPhase(const ResponseSlot& slot);

}  // namespace tonplot
