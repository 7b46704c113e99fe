/*
 * Tests the functions that rewrite a slot's phases in place: deriving them from the levels,
 * delaying them and inverting them. The delay and inversion tests start from a flat slot, while
 * the minimum-phase test sends a known system through the reader twice, with its phases and with
 * zeros, and compares the derived phases with those read. Angles are in degrees, and a difference
 * that may cross 180 goes through WrapPhase.
 */
#include "core/response/slot_phase.h"

#include <cmath>
#include <complex>
#include <cstdio>
#include <limits>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "core/files/byte_source.h"
#include "core/response/frequency_grid.h"
#include "core/response/response_reader.h"
#include "core/response/smoothing.h"
#include "support/analytic_systems.h"

namespace tonplot {
namespace {

ResponseSlot FlatSlot() {
  ResponseSlot s;
  s.Kind = kKindFrd;
  s.Loaded = true;
  BuildFrequencyGrid(s.Freqs);
  s.Magnitudes.assign(kGridPoints, 0.0);
  s.Phases.assign(kGridPoints, 0.0);
  return s;
}

// The slot as the loader leaves it after reading `system` as a file from 8 Hz to 20 kHz, with
// or without its phase column.
ResponseSlot LoadedSystem(const testing::AnalyticSystem& system, bool withPhase) {
  std::string text = "Freq Level Phase\n";
  for (double f = 8.0; f <= 20000.0 * 1.0001; f *= std::pow(2.0, 1.0 / 48.0)) {
    const std::complex<double> h = system.response(f);
    char line[96];
    // Without phase the third column is still written, as zeros, and HasPhase must take that for
    // no phase.
    std::snprintf(line, sizeof line, "%.6f %.6f %.6f\n", f, 20.0 * std::log10(std::abs(h)),
                  withPhase ? std::arg(h) * 180.0 / std::numbers::pi : 0.0);
    text += line;
  }
  ResponseSlot slot = FlatSlot();
  MemorySource source(text);
  EXPECT_TRUE(ReadResponseStream(source, kKindFrd, slot).ok);
  return slot;
}

// The minimum phase of a minimum-phase file is its own phase, though the loader filled the grid
// flat below 8 Hz and above 20 kHz.
TEST(SetMinimumPhase, GivesAMinimumPhaseFileItsOwnPhase) {
  for (const testing::AnalyticSystem& system :
       {testing::ClosedBox(0.7, 50.0), testing::ButterworthSystem(false, 4, 5000.0), testing::BandPass(1.0, 1000.0)}) {
    const ResponseSlot own = LoadedSystem(system, true);
    ResponseSlot slot = LoadedSystem(system, false);
    EXPECT_FALSE(HasPhase(slot));
    ASSERT_TRUE(SetMinimumPhase(slot));
    EXPECT_TRUE(HasPhase(slot));
    for (std::size_t i = 0; i < slot.Freqs.size(); ++i) {
      const double f = slot.Freqs[i];
      if (f < 8.0 || f > 20000.0) continue;
      // Minimum phase at one frequency depends on levels far around it, so the octave next to each
      // end of the file (8 to 16 Hz, 10 to 20 kHz) is allowed 5 degrees instead of 1.
      const double bound = f >= 16.0 && f <= 10000.0 ? 1.0 : 5.0;
      EXPECT_LE(std::fabs(WrapPhase(slot.Phases[i] - own.Phases[i])), bound) << system.name << " at " << f;
      EXPECT_LE(std::fabs(slot.Phases[i]), 180.0);
    }
  }
}

TEST(SetMinimumPhase, RefusesASlotWithoutAFiniteLevel) {
  ResponseSlot empty;
  EXPECT_FALSE(SetMinimumPhase(empty));
  ResponseSlot slot = FlatSlot();
  // One infinite level is enough for a refusal, which must not touch the phases; the 12 would show
  // an overwrite.
  slot.Phases.assign(kGridPoints, 12.0);
  slot.Magnitudes[500] = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(SetMinimumPhase(slot));
  EXPECT_EQ(slot.Phases[0], 12.0);
}

// A pure delay turns the phase by 360 * tau degrees per hertz: neighbours differ by exactly that.
TEST(DelayPhase, HasTheSlopeOfAPureDelay) {
  for (const double ms : {0.0, 0.12, 1.0}) {
    ResponseSlot slot = FlatSlot();
    DelayPhase(slot, ms);
    for (std::size_t i = 0; i + 1 < slot.Freqs.size(); ++i) {
      // At 1 ms, points 100 Hz apart differ by -36 degrees. From -170 the next phase wraps to 154,
      // and only the wrapped difference is -36 again.
      const double step = -360.0 * (slot.Freqs[i + 1] - slot.Freqs[i]) * ms / 1000.0;
      ASSERT_NEAR(WrapPhase(slot.Phases[i + 1] - slot.Phases[i]), WrapPhase(step), 1e-6) << ms << " ms";
      ASSERT_LE(std::fabs(slot.Phases[i]), 180.0);
    }
  }
}

TEST(InvertPhase, TurnsHalfAWayAndTwiceCancels) {
  ResponseSlot slot = FlatSlot();
  // Runs from -179.5 to about 179.24, nearly a whole turn, without touching 180 itself.
  for (std::size_t i = 0; i < slot.Phases.size(); ++i) slot.Phases[i] = -179.5 + 0.3591 * static_cast<double>(i);
  const ResponseSlot before = slot;
  InvertPhase(slot);
  for (std::size_t i = 0; i < slot.Phases.size(); ++i)
    ASSERT_NEAR(std::fabs(WrapPhase(slot.Phases[i] - before.Phases[i])), 180.0, 1e-9) << i;
  InvertPhase(slot);
  for (std::size_t i = 0; i < slot.Phases.size(); ++i) ASSERT_NEAR(slot.Phases[i], before.Phases[i], 1e-9) << i;
}

}  // namespace
}  // namespace tonplot
