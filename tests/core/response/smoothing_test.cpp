/*
 * Checks the smoothing of levels and phases on the frequency grid, and the wrapping of angles.
 * Small cases worked out by hand fix the window widths, the grid ends and the slot limits; the
 * last test then compares both averages with plain reference loops at each grid point. The two
 * follow different rules: levels ignore the slot's Fmin and Fmax, while phases are summed step by
 * step, leave out steps that begin outside those limits and undo jumps of a whole turn.
 */
#include "core/response/smoothing.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/response/frequency_grid.h"

namespace tonplot {
namespace {

// The grid and the data cover the full range whatever the limits are, so a test can put values
// outside Fmin and Fmax and see whether they count.
ResponseSlot LoadedSlot(double fmin = 5.0, double fmax = 50000.0) {
  ResponseSlot s;
  s.Kind = kKindFrd;
  s.Loaded = 1;
  BuildFrequencyGrid(s.Freqs);
  s.Magnitudes.assign(kGridPoints, 0.0);
  s.Phases.assign(kGridPoints, 0.0);
  s.Fmin = fmin;
  s.Fmax = fmax;
  return s;
}

TEST(SmoothingHalfWidth, ByIndex) {
  const int expected[] = {0, 2, 4, 9, 18, 27, 54};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(SmoothingHalfWidth(i), expected[i]);
  // An index outside 0 to 6 means no smoothing.
  EXPECT_EQ(SmoothingHalfWidth(7), 0);
  EXPECT_EQ(SmoothingHalfWidth(-1), 0);
}

TEST(SmoothedPhase, UnwrapsWithinTheWindow) {
  struct Case {
    double p[5];
    double expected;
  };
  // In the first case the step from 175 to -178 counts as a wrap, so the sum is 170 + 175 + 182 +
  // 187 + 192 = 906, and 906 / 5 = 181.2 wraps to -178.8. A plain mean would give -34.8.
  const Case cases[] = {{{170, 175, -178, -173, -168}, -178.8}, {{170, 172, 174, 176, 178}, 174.0}};
  for (const Case& c : cases) {
    ResponseSlot s = LoadedSlot();
    s.SmoothingIndex = 1;
    for (std::size_t i = 0; i < 5; ++i) s.Phases[i] = c.p[i];
    EXPECT_NEAR(SmoothedPhase(s, 2), c.expected, 1e-9);
  }
}

TEST(SmoothedPhase, NoSmoothingStillWraps) {
  ResponseSlot s = LoadedSlot();
  s.Phases[10] = 190.0;
  s.Phases[11] = 45.0;
  EXPECT_EQ(SmoothedPhase(s, 10), -170.0);
  EXPECT_EQ(SmoothedPhase(s, 11), 45.0);
}

TEST(SmoothedValue, WindowIsCutAtTheGridEnds) {
  ResponseSlot s = LoadedSlot();
  s.SmoothingIndex = 6;
  for (std::size_t i = 0; i < kGridPoints; ++i) s.Magnitudes[i] = static_cast<double>(i);
  EXPECT_DOUBLE_EQ(SmoothedValue(s, 0), 27.0);     // mean of 0 ... 54
  EXPECT_DOUBLE_EQ(SmoothedValue(s, 999), 972.0);  // mean of 945 ... 999
  EXPECT_DOUBLE_EQ(SmoothedValue(s, 500), 500.0);
}

TEST(SmoothedValue, AveragesDbAsNumbersAcrossTheSlotLimits) {
  ResponseSlot s = LoadedSlot(20.0, 20000.0);
  s.SmoothingIndex = 1;  // w = 2
  // The window 149 to 153 holds 80, 60, 80, 60, 80, so the mean is 72; averaging powers would give
  // about 77.8.
  for (std::size_t i = 0; i < kGridPoints; ++i) s.Magnitudes[i] = (i % 2 == 0) ? 60.0 : 80.0;
  // Index 151 is the first inside 20 Hz; the window still reads 149 and 150 below it.
  EXPECT_DOUBLE_EQ(SmoothedValue(s, 151), (80 + 60 + 80 + 60 + 80) / 5.0);
}

TEST(SmoothedPhase, StepsBelowFminAreSkippedButTheFirstValueCounts) {
  ResponseSlot s = LoadedSlot(20.0, 20000.0);
  s.SmoothingIndex = 1;
  // A step adds its end point, so skipping the one from 150 also drops the centre, P[151]: (2 + 5
  // + 6) / 3 = 4.33, where the full window would give 4.
  for (std::size_t i = 0; i < kGridPoints; ++i) s.Phases[i] = static_cast<double>(i % 7);
  // k = 151, w = 2: first value P[149]; steps from 149 and 150 begin below 20 Hz and are skipped.
  const double expected = (s.Phases[149] + s.Phases[152] + s.Phases[153]) / 3.0;
  EXPECT_NEAR(SmoothedPhase(s, 151), expected, 1e-12);
}

TEST(SmoothedPhase, OneOctaveAtTheGridEnds) {
  ResponseSlot s = LoadedSlot();
  s.SmoothingIndex = 6;
  for (std::size_t i = 0; i < kGridPoints; ++i) s.Phases[i] = (i < 55 || i >= 945) ? 10.0 : 100.0;
  EXPECT_DOUBLE_EQ(SmoothedPhase(s, 0), 10.0);    // P[0] ... P[54]
  EXPECT_DOUBLE_EQ(SmoothedPhase(s, 999), 10.0);  // P[945] ... P[999]
}

TEST(WrapPhase, WholeTurns) {
  struct Case {
    double in, out;
  };
  // The large angles are ones a file's last point can leave in the tail: whole turns go exactly.
  const Case cases[] = {{540, 180},
                        {-540, -180},
                        {180, 180},
                        {-180, -180},
                        {190, -170},
                        {-190, 170},
                        {0, 0},
                        {12345678901.25, -178.75},
                        {4.8105899813459704e16, -176},
                        {-3.6573100635631864e16, 176},
                        {3.3e17, -120},
                        {1e20, -80}};
  // Near 1e20 doubles lie 16384 apart, so subtracting 360 changes nothing and a loop of such steps
  // would never end.
  for (const Case& c : cases) EXPECT_EQ(WrapPhase(c.in), c.out) << c.in;
  // A whole number of turns gives +0, as turning step by step does.
  EXPECT_FALSE(std::signbit(WrapPhase(-360.0)));
  // EXPECT_EQ takes -0 and +0 as equal, hence the separate look at the sign.
  EXPECT_FALSE(std::signbit(WrapPhase(-3.6e20)));
}

}  // namespace
}  // namespace tonplot

namespace tonplot {
namespace {

// The smoothing written step by step, index tests inside the loops, to hold the fast one to.
double ReferenceValue(const ResponseSlot& s, int k) {
  const int w = SmoothingHalfWidth(s.SmoothingIndex);
  const double* M = s.Magnitudes.data();
  const double* F = s.Freqs.data();
  // The centre goes first and the others follow in rising order: a floating-point sum depends on
  // its order, and the comparison below is exact.
  double sum = M[k];
  int count = 1;
  for (int n = k - w; n <= k + w; ++n) {
    if (n == k || n < 0 || n > kGridPoints - 1) continue;
    if (F[n] < GridFreqMin || F[n] > GridFreqMax) continue;
    sum += M[n];
    ++count;
  }
  return sum / count;
}

double ReferencePhase(const ResponseSlot& s, int k) {
  const int w = SmoothingHalfWidth(s.SmoothingIndex);
  const double* P = s.Phases.data();
  const double* F = s.Freqs.data();
  int count = 1;
  int wraps = 0;
  double acc = (k - w < 0) ? P[0] : P[k - w];
  for (int J = k - w; J <= k + w - 1; ++J) {
    if (J < 0 || J + 1 > kGridPoints - 1) continue;
    if (F[J] < s.Fmin || F[J] > s.Fmax) continue;
    const double d = std::fabs(P[J] - P[J + 1]);
    // The next phase jumped up by more than half a turn, so it and the later ones added are
    // lowered by 360: from -170 to 175 adds 175 - 360 = -185.
    if (std::fabs(P[J] - P[J + 1] + 360) < d) ++wraps;
    if (std::fabs(P[J] - P[J + 1] - 360) < d) --wraps;
    acc += P[J + 1] - 360 * wraps;
    ++count;
  }
  acc /= count;
  while (acc < -180) acc += 360;
  while (acc > 180) acc -= 360;
  return acc;
}

TEST(Smoothing, MatchesTheStepByStepDefinitionBitForBit) {
  struct Limits {
    double fmin, fmax;
  };
  // With 3000 and 100 every frequency is outside the limits, so the phase is just the window's
  // first value, wrapped.
  const Limits limits[] = {{5, 50000}, {20, 20000}, {20.12, 19887.02}, {1000, 1000}, {3000, 100}, {0, 1e9}};
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) % 100000) / 100000.0;
  };
  for (const Limits& l : limits) {
    ResponseSlot s = LoadedSlot(l.fmin, l.fmax);
    for (std::size_t i = 0; i < kGridPoints; ++i) {
      s.Magnitudes[i] = next() * 120 - 60;
      s.Phases[i] = next() * 720 - 360;  // neighbours jump by more than 180 often
    }
    for (int index = 0; index <= 6; ++index) {
      s.SmoothingIndex = index;
      for (int k = 0; k < kGridPoints; ++k) {
        ASSERT_EQ(SmoothedValue(s, k), ReferenceValue(s, k)) << "index " << index << " k " << k;
        ASSERT_EQ(SmoothedPhase(s, k), ReferencePhase(s, k)) << "index " << index << " k " << k;
      }
    }
  }
}

}  // namespace
}  // namespace tonplot
