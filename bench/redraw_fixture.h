#pragma once

#include <clocale>
#include <cmath>

#include <QGuiApplication>

#include "core/interaction/tonplot_state.h"
#include "core/response/frequency_grid.h"

namespace tonplot::bench {

// The diagram's text needs a QGuiApplication; one is made on first use and lives to the end.
inline void EnsureGuiApplication() {
  static int argc = 1;
  static char name[] = "tonplot_bench";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
}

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
    slot.Magnitudes.resize(kGridPoints);
    slot.Phases.resize(kGridPoints);
    slot.Peak = -100.0;
    for (int k = 0; k < kGridPoints; ++k) {
      const auto at = static_cast<std::size_t>(k);
      const double wave = std::sin(k * 0.05 + s);
      slot.Magnitudes[at] = slot.Kind == kKindZma ? 8.0 + 6.0 * wave : 85.0 + 5.0 * wave - s;
      slot.Phases[at] = std::fmod(k * 3.0 + 40.0 * s, 360.0) - 180.0;
      if (slot.Kind == kKindFrd && slot.Magnitudes[at] > slot.Peak) slot.Peak = slot.Magnitudes[at];
    }
  }
  return state;
}

}  // namespace tonplot::bench
