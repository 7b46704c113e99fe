/*
 * Caches smoothed curves in one entry per slot and curve kind. A request compares the slot's
 * present inputs with the copies stored in the entry; on a match the stored values are returned,
 * otherwise they are recomputed and the inputs copied again. Magnitudes and phases have separate
 * entries, so a change to one curve's values leaves the other's entry valid.
 */
#include "core/diagram/smoothed_curves.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/response/frequency_grid.h"
#include "core/response/smoothing.h"

namespace tonplot {

namespace {

// Equal bits, not equal values: -0.0 and NaN smooth differently from 0.0 and from each other.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  // The size test comes first so that memcmp cannot read beyond the shorter vector.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) ==
                                     0;  // NOLINT(bugprone-suspicious-memory-comparison)
}

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

enum class Curve { Magnitude, Phase };

template <Curve curve>
void Smooth(const ResponseSlot& slot, std::vector<double>& values) {
  const SmoothingWindow window = MakeSmoothingWindow(slot);
  // Resets the whole grid, so points skipped below hold 0 rather than values from earlier limits.
  values.assign(kGridPoints, 0.0);
  for (int k = 0; k < kGridPoints; ++k) {
    const double f = slot.Freqs[static_cast<std::size_t>(k)];
    // The redraw reads only the points within the limits.
    if (!(slot.Fmin <= f && f <= slot.Fmax)) continue;
    values[static_cast<std::size_t>(k)] =
        curve == Curve::Magnitude ? SmoothedValue(slot, window, k) : SmoothedPhase(slot, window, k);
  }
}

}  // namespace

bool SmoothedCurves::Entry::Matches(const ResponseSlot& slot, const std::vector<double>& curve) const {
  // The cheap scalar tests run first, so the vectors are compared only when those agree.
  return filled && smoothingIndex == slot.SmoothingIndex && SameBits(fmin, slot.Fmin) && SameBits(fmax, slot.Fmax) &&
         SameBits(source, curve) && SameBits(freqs, slot.Freqs);
}

void SmoothedCurves::Entry::Remember(const ResponseSlot& slot, const std::vector<double>& curve) {
  smoothingIndex = slot.SmoothingIndex;
  fmin = slot.Fmin;
  fmax = slot.Fmax;
  source = curve;
  freqs = slot.Freqs;
  // Set last: if copying a vector throws, the entry stays unfilled and is computed again next
  // time.
  filled = true;
}

const std::vector<double>& SmoothedCurves::Magnitudes(int slotIndex, const ResponseSlot& slot) {
  // The index is not checked here and must lie within 0 to SlotCount - 1. The returned reference
  // points into this entry, so a later call for the same slot can overwrite its values.
  Entry& entry = magnitudes_[static_cast<std::size_t>(slotIndex)];
  if (!entry.Matches(slot, slot.Magnitudes)) {
    entry.filled = false;  // until the new values and their key are both complete
    Smooth<Curve::Magnitude>(slot, entry.values);
    entry.Remember(slot, slot.Magnitudes);
  }
  return entry.values;
}

const std::vector<double>& SmoothedCurves::Phases(int slotIndex, const ResponseSlot& slot) {
  Entry& entry = phases_[static_cast<std::size_t>(slotIndex)];
  if (!entry.Matches(slot, slot.Phases)) {
    entry.filled = false;
    Smooth<Curve::Phase>(slot, entry.values);
    entry.Remember(slot, slot.Phases);
  }
  return entry.values;
}

}  // namespace tonplot
