/*
 * Checks the phase computed from magnitude alone against systems whose phase is known in closed
 * form, on the program's grid and on a dense linear spacing, then against straight slopes.
 * ErrorsAgainst does the comparison for the first two and splits the error by distance from the
 * ends of the data, where the level beyond the last point has to be assumed. Bad input must give
 * an empty result.
 */
#include "core/response/minimum_phase.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "core/response/frequency_grid.h"
#include "core/response/smoothing.h"
#include "support/analytic_systems.h"

namespace tonplot {
namespace {

using testing::AnalyticSystem;

// The largest phase error inside the band one octave from each end of [lo, hi], and the
// largest within those end octaves.
struct PhaseErrors {
  double inside = 0.0;
  double ends = 0.0;
};

PhaseErrors ErrorsAgainst(const AnalyticSystem& system, const std::vector<double>& freqs) {
  std::vector<double> levels, expected;
  testing::SampleSystem(system, freqs, levels, expected);
  const std::vector<double> phases = MinimumPhase(freqs, levels);
  PhaseErrors errors;
  // A result of the wrong length, the empty refusal included, becomes an error that no limit
  // accepts, and the loop below never indexes past it.
  if (phases.size() != freqs.size()) return {1e9, 1e9};
  for (std::size_t i = 0; i < freqs.size(); ++i) {
    // The difference is wrapped rather than each phase, so that whole turns between the two do not
    // count as error.
    const double error = std::fabs(WrapPhase(phases[i] - expected[i]));
    // On the 5 Hz to 50 kHz grid the inside runs from 10 Hz to 25 kHz.
    const bool inside = freqs[i] >= 2.0 * freqs.front() && freqs[i] <= freqs.back() / 2.0;
    double& worst = inside ? errors.inside : errors.ends;
    worst = std::max(worst, error);
  }
  return errors;
}

TEST(MinimumPhase, MatchesAnalyticSystemsOnTheGrid) {
  std::vector<double> grid;
  BuildFrequencyGrid(grid);
  for (const AnalyticSystem& system : testing::AnalyticSystems()) {
    const PhaseErrors errors = ErrorsAgainst(system, grid);
    EXPECT_LE(errors.inside, 1.0) << system.name;
    EXPECT_LE(errors.ends, 5.0) << system.name;
  }
}

// An export's dense linear spacing is resampled in log frequency before the integral.
TEST(MinimumPhase, MatchesAnalyticSystemsOnALinearExportSpacing) {
  std::vector<double> freqs;
  // The step is 0.37 Hz throughout: about 1.9 % of the frequency at 20 Hz but only 0.002 % at 20
  // kHz. The last point, i = 53999, falls on 20000.
  for (int i = 0; i < 54000; ++i) freqs.push_back(20.0 + i * (20000.0 - 20.0) / 53999.0);
  for (const AnalyticSystem& system :
       {testing::ButterworthSystem(false, 4, 1000.0), testing::ButterworthSystem(true, 2, 1000.0)}) {
    const PhaseErrors errors = ErrorsAgainst(system, freqs);
    EXPECT_LE(errors.inside, 1.0) << system.name;
    EXPECT_LE(errors.ends, 5.0) << system.name;
  }
}

// A level of constant slope has the same phase everywhere, n * 90 degrees for n * 6 dB per
// octave, both inside and beyond the data, where only the extension is seen.
TEST(MinimumPhase, ConstantSlopeGivesQuarterTurnsPerOrder) {
  const std::vector<double> freqs = {100.0, 200.0, 400.0, 1000.0, 3000.0};
  // 1 Hz and 1 MHz lie outside the data, 100 and 3000 on its end points, and 250 between two
  // points.
  const std::vector<double> at = {1.0, 100.0, 250.0, 3000.0, 1e6};
  for (const double order : {-2.0, -1.0, 0.0, 1.0, 4.0}) {
    std::vector<double> levels;
    // Order 1 adds 20 * log10(2), about 6 dB, per octave. The constant 7 dB must not change the
    // phase.
    for (const double f : freqs) levels.push_back(20.0 * order * std::log10(f) + 7.0);
    const std::vector<double> phases = MinimumPhaseAt(freqs, levels, at);
    ASSERT_EQ(phases.size(), at.size());
    // Order 4 expects 360 degrees, so the result must not be wrapped.
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(phases[i], 90.0 * order, 1e-6) << order << " " << at[i];
  }
}

TEST(MinimumPhase, RefusesPointsItCannotRead) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::vector<double> freqs, levels, at;
  };
  const Case cases[] = {
      {"no points", {}, {}, {}},
      {"more levels than frequencies", {10, 20}, {0, 1, 2}, {10}},
      {"falling frequencies", {20, 10}, {0, 1}, {10}},
      {"equal frequencies", {10, 10, 20}, {0, 1, 2}, {10}},
      {"a frequency of 0", {0, 10}, {0, 1}, {10}},
      {"a level that is not a number", {10, 20}, {0, nan}, {10}},
      {"an infinite level", {10, 20}, {-inf, 0}, {10}},
      {"asked at 0 Hz", {10, 20}, {0, 1}, {0}},
  };
  for (const Case& c : cases) EXPECT_TRUE(MinimumPhaseAt(c.freqs, c.levels, c.at).empty()) << c.what;
}

// A single point gives no slope to extend, so the level counts as constant and the phase is 0
// wherever it is asked.
TEST(MinimumPhase, OnePointIsFlat) {
  EXPECT_EQ(MinimumPhaseAt(std::vector<double>{1000.0}, std::vector<double>{-3.0}, std::vector<double>{10.0, 1e4}),
            (std::vector<double>{0.0, 0.0}));
}

}  // namespace
}  // namespace tonplot
