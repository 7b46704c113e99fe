/*
 * Builds the slot array with its colours and derives a slot's kind and name from its index alone:
 * 0 to 3 are FRD, 4 to 7 ZMA, 8 the result. The colour table follows the same index order, so
 * reordering its rows recolours the slots.
 */
#include "core/response/response_slot.h"

#include "core/response/frequency_grid.h"

namespace tonplot {

namespace {
struct SlotColors {
  TColor mag;
  TColor phase;
};
constexpr std::array<SlotColors, SlotCount> kDefaultColors{{
    {0x000000, 0x0000FF},
    {0x990000, 0xFF9900},
    {0x006600, 0x66CC00},
    {0x000099, 0x5599FF},
    {0x990099, 0xCC99FF},
    {0x996600, 0xCCCC00},
    {0x669999, 0x66CCCC},
    {0x00CC99, 0x33FFCC},
    {0x0000FF, 0xFF0000},
}};
}  // namespace

SlotArray MakeSlots() {
  SlotArray slots{};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    slots[i].MagColor = kDefaultColors[i].mag;
    slots[i].PhaseColor = kDefaultColors[i].phase;
  }
  return slots;
}

char KindOfSlot(int index) { return (index >= 4 && index <= 7) ? kKindZma : kKindFrd; }

// The digit restarts at 1 for each group of four: index 5 gives 'z' and '1' + 1, so "z2".
std::string SlotName(int index) {
  if (index == ResultSlot) return "r";
  return std::string(1, index < 4 ? 'f' : 'z') + static_cast<char>('1' + index % 4);
}

// Swapping with an empty temporary gives the memory back, which clear() need not do. Loaded stays
// as it was; HoldsResponse turns false through the sizes.
void ReleaseArrays(ResponseSlot& slot) {
  std::vector<double>().swap(slot.Freqs);
  std::vector<double>().swap(slot.Magnitudes);
  std::vector<double>().swap(slot.Phases);
}

double PeakLevel(const std::vector<double>& magnitudes, double floor) {
  double peak = floor;
  for (double m : magnitudes) {
    if (m >= peak) peak = m;
  }
  return peak;
}

bool HoldsResponse(const ResponseSlot& slot) {
  const auto n = static_cast<std::size_t>(kGridPoints);
  return slot.Loaded && slot.Freqs.size() >= n && slot.Magnitudes.size() >= n && slot.Phases.size() >= n;
}

}  // namespace tonplot
