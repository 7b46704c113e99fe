#pragma once

#include <cmath>

#include "response/tonplot_state.h"
#include "response/frequency_grid.h"

namespace tonplot::bench {

// Every slot filled with a wavy response on the grid (FRD slots in dB, ZMA slots in ohm, phases
// that wrap), both curves shown, one-octave smoothing and the ohm scale on.
inline TonplotState FullDiagramState() {
  TonplotState state;
  state.Switches.ZLabelOn = true;
  for (int s = 0; s < SlotCount; ++s) {
    ResponseSlot& slot = state.Slots[static_cast<std::size_t>(s)];
    slot.Kind = KindOfSlot(s);
    slot.Loaded = true;
    slot.Fmin = 20.0;
    slot.Fmax = 20000.0;
    slot.SmoothingIndex = 6;
    state.GridRatio = BuildFrequencyGrid(slot.Freqs);
    slot.Magnitudes.resize(GridPoints);
    slot.Phases.resize(GridPoints);
    slot.Peak = -100.0;
    for (int k = 0; k < GridPoints; ++k) {
      const double wave = std::sin(k * 0.05 + s);
      slot.Magnitudes[k] = slot.Kind == KindZma ? 8.0 + 6.0 * wave : 85.0 + 5.0 * wave - s;
      slot.Phases[k] = std::fmod(k * 3.0 + 40.0 * s, 360.0) - 180.0;
      if (slot.Kind == KindFrd && slot.Magnitudes[k] > slot.Peak) slot.Peak = slot.Magnitudes[k];
    }
  }
  return state;
}

}  // namespace tonplot::bench
