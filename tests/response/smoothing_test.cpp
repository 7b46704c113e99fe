/*
 * Checks the smoothing of magnitude and phase curves on a 1000-point frequency grid. Each test
 * fills a loaded slot with a simple pattern and asks for the value at one index, so the result
 * shows which neighbours were averaged. The smoothing index selects a half width w, and the window
 * runs from k - w to k + w.
 */
#include "response/smoothing.h"

#include <gtest/gtest.h>

#include "response/frequency_grid.h"

namespace tonplot {
namespace {

ResponseSlot LoadedSlot(double fmin = 5.0, double fmax = 50000.0) {
  ResponseSlot s;
  s.Kind = KindFrd;
  s.Loaded = 1;
  BuildFrequencyGrid(s.Freqs);
  s.Magnitudes.assign(GridPoints, 0.0);
  s.Phases.assign(GridPoints, 0.0);
  s.Fmin = fmin;
  s.Fmax = fmax;
  return s;
}

TEST(SmoothingHalfWidth, ByIndex) {
  const int expected[] = {0, 2, 4, 9, 18, 27, 54};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(SmoothingHalfWidth(i), expected[i]);
  EXPECT_EQ(SmoothingHalfWidth(7), 0);
  EXPECT_EQ(SmoothingHalfWidth(-1), 0);
}

TEST(SmoothedPhase, UnwrapsWithinTheWindow) {
  struct Case {
    double p[5];
    double expected;
  };
  // In the first row the window unwraps to 170, 175, 182, 187, 192, whose mean 181.2 wraps to
  // -178.8; a plain mean would give -34.8.
  const Case cases[] = {{{170, 175, -178, -173, -168}, -178.8}, {{170, 172, 174, 176, 178}, 174.0}};
  for (const Case& c : cases) {
    ResponseSlot s = LoadedSlot();
    s.SmoothingIndex = 1;
    for (int i = 0; i < 5; ++i) s.Phases[i] = c.p[i];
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
  // With each value equal to its index, the mean is the middle of the window actually read.
  for (int i = 0; i < GridPoints; ++i) s.Magnitudes[i] = i;
  EXPECT_DOUBLE_EQ(SmoothedValue(s, 0), 27.0);     // mean of 0 ... 54
  EXPECT_DOUBLE_EQ(SmoothedValue(s, 999), 972.0);  // mean of 945 ... 999
  EXPECT_DOUBLE_EQ(SmoothedValue(s, 500), 500.0);
}

TEST(SmoothedValue, AveragesDbAsNumbersAcrossTheSlotLimits) {
  ResponseSlot s = LoadedSlot(20.0, 20000.0);
  s.SmoothingIndex = 1;  // w = 2
  for (int i = 0; i < GridPoints; ++i) s.Magnitudes[i] = (i % 2 == 0) ? 60.0 : 80.0;
  // Index 151 is the first inside 20 Hz; the window still reads 149 and 150 below it.
  EXPECT_DOUBLE_EQ(SmoothedValue(s, 151), (80 + 60 + 80 + 60 + 80) / 5.0);
}

TEST(SmoothedPhase, StepsBelowFminAreSkippedButTheFirstValueCounts) {
  ResponseSlot s = LoadedSlot(20.0, 20000.0);
  s.SmoothingIndex = 1;
  for (int i = 0; i < GridPoints; ++i) s.Phases[i] = static_cast<double>(i % 7);
  // k = 151, w = 2: first value P[149]; steps from 149 and 150 begin below 20 Hz and are skipped.
  const double expected = (s.Phases[149] + s.Phases[152] + s.Phases[153]) / 3.0;
  EXPECT_NEAR(SmoothedPhase(s, 151), expected, 1e-12);
}

TEST(SmoothedPhase, OneOctaveAtTheGridEnds) {
  ResponseSlot s = LoadedSlot();
  s.SmoothingIndex = 6;
  // Each plateau is exactly as long as the cut window of 55 points, so reading one point further
  // would raise the mean above 10.
  for (int i = 0; i < GridPoints; ++i) s.Phases[i] = (i < 55 || i >= 945) ? 10.0 : 100.0;
  EXPECT_DOUBLE_EQ(SmoothedPhase(s, 0), 10.0);    // P[0] ... P[54]
  EXPECT_DOUBLE_EQ(SmoothedPhase(s, 999), 10.0);  // P[945] ... P[999]
}

TEST(WrapPhase, WholeTurns) {
  struct Case {
    double in, out;
  };
  // Both 180 and -180 are kept, so 540 and -540 end on different signs.
  const Case cases[] = {{540, 180}, {-540, -180}, {180, 180}, {-180, -180}, {190, -170}, {-190, 170}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(WrapPhase(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tonplot
