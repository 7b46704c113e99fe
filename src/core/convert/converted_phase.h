#pragma once

#include "core/convert/converted_text.h"

namespace tonplot {

// The phase a converted file gets: its own (zero for a file without one), zero, or the minimum
// phase of its level.
enum class PhaseChoice { Zero, Keep, Min };

enum class PhaseOutcome {
  Written,    // the text holds the chosen phase
  OwnKept,    // the file has a phase of its own, kept because replacing it was not forced
  NoMinimum,  // a level at or below 0 ohm has no logarithm: nothing written
};

// Gives the points of `done` (converted text) the chosen phase, a minimum phase wrapped into
// -180 ... 180. A file has a phase of its own
// when any of its points has a phase other than 0; only `force` replaces it. With `ohms` the
// level is an impedance, whose minimum phase is that of its logarithm as for a level in dB.
PhaseOutcome ChoosePhase(ConvertedExport& done, PhaseChoice choice, bool force, bool ohms);

}  // namespace tonplot
