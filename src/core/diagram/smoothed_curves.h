#pragma once

#include <array>
#include <vector>

#include "core/response/response_slot.h"

namespace tonplot {

// The smoothed values of each slot's curves, kept from one redraw for the next. An entry is
// used again only while everything its values were computed from (the slot's frequencies, the
// curve's values, the limits and the smoothing index) is bit for bit what it was: comparing the
// inputs catches every way a slot changes (load, calculator, mouse edit, clear, settings)
// without any of them having to say so.
class SmoothedCurves {
 public:
  // The smoothed magnitudes (before the offset) or phases of `slot`, the slot in place
  // `slotIndex`, at every grid point within its limits; other entries are unspecified. The slot
  // must hold a response and have a smoothing index with a window.
  const std::vector<double>& Magnitudes(int slotIndex, const ResponseSlot& slot);
  const std::vector<double>& Phases(int slotIndex, const ResponseSlot& slot);

 private:
  struct Entry {
    bool filled = false;
    std::vector<double> freqs;
    std::vector<double> source;
    double fmin = 0.0;
    double fmax = 0.0;
    int smoothingIndex = 0;
    std::vector<double> values;

    bool Matches(const ResponseSlot& slot, const std::vector<double>& curve) const;
    void Remember(const ResponseSlot& slot, const std::vector<double>& curve);
  };

  std::array<Entry, SlotCount> magnitudes_;
  std::array<Entry, SlotCount> phases_;
};

}  // namespace tonplot
