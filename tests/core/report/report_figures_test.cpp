#include "core/report/report_figures.h"

#include <cmath>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "core/response/frequency_grid.h"

namespace tonplot {
namespace {

// A loaded slot whose value at each grid frequency is `value(f)`, limits as after a load.
ResponseSlot SyntheticSlot(char kind, const std::function<double(double)>& value) {
  ResponseSlot slot;
  slot.Kind = kind;
  slot.Loaded = true;
  slot.Fmin = 20.0;
  slot.Fmax = 20000.0;
  BuildFrequencyGrid(slot.Freqs);
  for (const double f : slot.Freqs) slot.Magnitudes.push_back(value(f));
  slot.Phases.assign(kGridPoints, 0.0);
  return slot;
}

double Db(double power) { return 10.0 * std::log10(power); }

// Second-order Butterworth high- and low-pass levels: |H|^2 = x^4 / (1 + x^4) with x = f / fc.
double HighPass(double f, double fc) { return Db(std::pow(f / fc, 4) / (1.0 + std::pow(f / fc, 4))); }
double LowPass(double f, double fc) { return HighPass(fc * fc / f, fc); }

// An impedance resonance of height `r` at `fs` with quality `q` (symmetric on a log frequency axis).
double Resonance(double f, double fs, double r, double q) {
  const double u = f / fs - fs / f;
  return r / std::sqrt(1.0 + q * q * u * u);
}

// Where |H|^2 of the Butterworth pair falls to 10^(-db / 10): x^4 = p / (1 - p).
double FallRatio(double db) {
  const double p = std::pow(10.0, -db / 10.0);
  return std::pow(p / (1.0 - p), 0.25);
}

SlotFigures FiguresOf(const ResponseSlot& slot, std::optional<ReportBand> band = std::nullopt) {
  SlotModel state;
  state.Slots[0] = slot;
  const std::vector<SlotFigures> figures = ReportFigures(state, band ? std::vector{*band} : std::vector<ReportBand>{});
  EXPECT_EQ(figures.size(), 1u);
  return figures.empty() ? SlotFigures{} : figures[0];
}

void ExpectNear(const std::optional<double>& value, std::optional<double> expected, double tolerance,
                const char* what) {
  ASSERT_EQ(value.has_value(), expected.has_value()) << what;
  if (expected) {
    EXPECT_NEAR(*value, *expected, tolerance) << what;
  }
}

TEST(ReportFigures, FallPointsOfButterworthFiltersLieWhereTheirFormulaPutsThem) {
  struct Case {
    const char* name;
    std::function<double(double)> level;
    ReportBand band;
    std::optional<double> minus3Low, minus6Low, minus3High, minus6High;
  };
  // The band's mean lies within 0.001 dB of the pass band's 0 dB, so the points follow from fc.
  const Case cases[] = {
      {"high-pass at 100 Hz",
       [](double f) { return HighPass(f, 100.0); },
       {0, 1000.0, 10000.0},
       100.0 * FallRatio(3.0),
       100.0 * FallRatio(6.0),
       std::nullopt,
       std::nullopt},
      {"low-pass at 5 kHz",
       [](double f) { return LowPass(f, 5000.0); },
       {0, 100.0, 1000.0},
       std::nullopt,
       std::nullopt,
       5000.0 / FallRatio(3.0),
       5000.0 / FallRatio(6.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResponseSlot slot = SyntheticSlot(kKindFrd, c.level);
    slot.OffsetDb = 3.0;  // the figures read the shown values, so the mean moves and the points stay
    const SlotFigures f = FiguresOf(slot, c.band);
    ASSERT_TRUE(f.bandMean.has_value());
    EXPECT_NEAR(*f.bandMean, 3.0, 0.001);
    // Interpolating between grid points 0.9 % apart keeps each point within 0.05 %.
    ExpectNear(f.minus3Low, c.minus3Low, 0.05, "minus3Low");
    ExpectNear(f.minus6Low, c.minus6Low, 0.05, "minus6Low");
    ExpectNear(f.minus3High, c.minus3High, 2.5, "minus3High");
    ExpectNear(f.minus6High, c.minus6High, 3.3, "minus6High");
  }
}

TEST(ReportFigures, ABandReachingBeyondThePassBandHasNoFallPoints) {
  // 0 dB from 100 Hz to 10 kHz, -40 dB around it: the band's own edges lie far below its mean,
  // so no point outside the band is where the level falls 3 or 6 dB.
  const ResponseSlot slot = SyntheticSlot(kKindFrd, [](double f) { return f >= 100.0 && f <= 10000.0 ? 0.0 : -40.0; });
  for (const ReportBand& band : {ReportBand{0, 50.0, 20000.0}, ReportBand{0, 50.0, 5000.0}}) {
    const SlotFigures f = FiguresOf(slot, band);
    EXPECT_FALSE(f.minus3Low.has_value()) << band.low;
    EXPECT_FALSE(f.minus6Low.has_value()) << band.low;
  }
  const SlotFigures f = FiguresOf(slot, ReportBand{0, 50.0, 5000.0});
  ASSERT_TRUE(f.minus3High.has_value());  // the upper edge still falls outside this band
  EXPECT_NEAR(*f.minus3High, 10000.0, 100.0);
}

TEST(ReportFigures, PeakAndLargestDeviationOfAFlatResponseWithOneRaisedPoint) {
  ResponseSlot slot = SyntheticSlot(kKindFrd, [](double) { return 0.0; });
  slot.Magnitudes[700] = 5.0;  // 3240.4 Hz
  const SlotFigures f = FiguresOf(slot);
  EXPECT_EQ(f.bandLow, 20.0);
  EXPECT_EQ(f.bandHigh, 20000.0);
  ASSERT_TRUE(f.peak && f.maxDeviation && f.bandMean);
  EXPECT_EQ(f.peak->hz, slot.Freqs[700]);
  EXPECT_EQ(f.peak->value, 5.0);
  EXPECT_EQ(f.maxDeviation->hz, slot.Freqs[700]);
  EXPECT_DOUBLE_EQ(f.maxDeviation->value, 5.0 - *f.bandMean);
  EXPECT_GT(*f.bandMean, 0.0);
  // Smoothing spreads the point, and the figures follow what the diagram shows.
  slot.SmoothingIndex = 6;
  EXPECT_LT(FiguresOf(slot).peak->value, 1.0);
}

TEST(ReportFigures, FirstImpedancePeakAndTheMinimumAboveIt) {
  // Above 200 Hz a V on the log frequency axis makes the minimum at 400 Hz; below it is flat, so
  // the resonance alone places the peak.
  const auto notch = [](double f) { return 40.0 * std::abs(std::log10(std::max(f, 200.0) / 400.0)); };
  struct Case {
    const char* name;
    std::function<double(double)> ohm;
    double fmin;
    std::optional<double> firstPeak, minimum;
    double tolerance;  // relative
  };
  const Case cases[] = {
      {"a resonance and a notch", [&](double f) { return 6.0 + Resonance(f, 50.0, 30.0, 4.0) + notch(f); }, 20.0, 50.0,
       400.0, 0.005},
      // The higher second resonance is no first peak; a little of its flank shifts the first one.
      {"a vented box's two peaks",
       [](double f) { return 6.0 + Resonance(f, 30.0, 15.0, 4.0) + Resonance(f, 80.0, 40.0, 4.0); }, 20.0, 30.0,
       std::nullopt, 0.02},
      {"limits above the resonance", [](double f) { return 6.0 + Resonance(f, 50.0, 30.0, 4.0); }, 100.0, std::nullopt,
       std::nullopt, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResponseSlot slot = SyntheticSlot(kKindZma, c.ohm);
    slot.Fmin = c.fmin;
    const SlotFigures f = FiguresOf(slot);
    ASSERT_EQ(f.firstPeak.has_value(), c.firstPeak.has_value());
    if (!c.firstPeak) {
      EXPECT_FALSE(f.minAbovePeak.has_value());
      continue;
    }
    EXPECT_NEAR(f.firstPeak->hz, *c.firstPeak, *c.firstPeak * c.tolerance);
    ASSERT_TRUE(f.minAbovePeak.has_value());
    if (c.minimum) {
      EXPECT_NEAR(f.minAbovePeak->hz, *c.minimum, *c.minimum * c.tolerance);
    }
    EXPECT_GT(f.minAbovePeak->hz, f.firstPeak->hz);
  }
}

TEST(ReportFigures, OnlySlotsHoldingAResponseAndTheirOwnBands) {
  SlotModel state;
  state.Slots[2] = SyntheticSlot(kKindFrd, [](double f) { return f < 1000.0 ? 0.0 : -10.0; });
  state.Slots[5] = SyntheticSlot(kKindZma, [](double) { return 8.0; });
  const std::vector<SlotFigures> figures = ReportFigures(state, {{2, 100.0, 500.0}, {3, 1.0, 2.0}});
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0].slot, 2);
  EXPECT_EQ(figures[0].bandLow, 100.0);
  EXPECT_EQ(figures[0].bandHigh, 500.0);
  EXPECT_EQ(figures[0].bandMean, 0.0);
  // The step down to -10 dB at 1 kHz is both fall points above the band, between two grid points.
  ASSERT_TRUE(figures[0].minus3High && figures[0].minus6High);
  EXPECT_NEAR(*figures[0].minus3High, 1000.0, 10.0);
  EXPECT_LT(*figures[0].minus3High, *figures[0].minus6High);
  EXPECT_EQ(figures[1].slot, 5);
  EXPECT_FALSE(figures[1].firstPeak.has_value());  // a flat impedance has no peak
}

}  // namespace
}  // namespace tonplot
