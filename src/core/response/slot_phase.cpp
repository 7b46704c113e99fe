/*
 * Rewrites a slot's stored phases in place, from its level, by a delay or by a polarity change,
 * passing each result through WrapPhase. Levels and frequencies are only read, so the edits can
 * follow one another.
 */
#include "core/response/slot_phase.h"

#include <algorithm>
#include <span>
#include <vector>

#include "core/response/minimum_phase.h"
#include "core/response/smoothing.h"

namespace tonplot {

namespace {

// Level and phase must both match exactly, so a flat level with a changing phase does not count as
// fill.
bool SamePoint(const ResponseSlot& slot, std::size_t a, std::size_t b) {
  return slot.Magnitudes[a] == slot.Magnitudes[b] && slot.Phases[a] == slot.Phases[b];
}

bool Filled(const ResponseSlot& slot) {
  return slot.Loaded && !slot.Freqs.empty() && slot.Magnitudes.size() == slot.Freqs.size() &&
         slot.Phases.size() == slot.Freqs.size();
}

}  // namespace

bool SetMinimumPhase(ResponseSlot& slot) {
  if (!Filled(slot)) return false;
  const std::size_t n = slot.Freqs.size();
  // The last point of the leading run and the first of the trailing one stand for the file's ends.
  std::size_t first = 0, last = n - 1;
  while (first + 1 < n && SamePoint(slot, first + 1, 0)) ++first;
  while (last > first && SamePoint(slot, last - 1, n - 1)) --last;
  // If points 0 to 3 are equal and 4 differs, first is 3: one copy of the run stays in the span.
  // With all points equal, first and last meet at n - 1 and count is 1.
  const std::size_t count = last - first + 1;
  const std::vector<double> phases = MinimumPhaseAt(std::span(slot.Freqs).subspan(first, count),
                                                    std::span(slot.Magnitudes).subspan(first, count), slot.Freqs);
  // Checked before the first write to Phases, so a refusal leaves the slot as it was.
  if (phases.size() != n) return false;
  std::transform(phases.begin(), phases.end(), slot.Phases.begin(), WrapPhase);
  return true;
}

// At 750 Hz, 1 ms takes off 270 degrees: a phase of 0 becomes -270 and wraps to 90.
void DelayPhase(ResponseSlot& slot, double milliseconds) {
  const double seconds = milliseconds / 1000.0;
  for (std::size_t i = 0; i < slot.Phases.size() && i < slot.Freqs.size(); ++i)
    slot.Phases[i] = WrapPhase(slot.Phases[i] - 360.0 * slot.Freqs[i] * seconds);
}

void InvertPhase(ResponseSlot& slot) {
  for (double& phase : slot.Phases) phase = WrapPhase(phase + 180.0);
}

bool HasPhase(const ResponseSlot& slot) {
  return std::any_of(slot.Phases.begin(), slot.Phases.end(), [](double p) { return p != 0.0; });
}

}  // namespace tonplot
