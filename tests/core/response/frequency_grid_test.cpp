/*
 * Pins down the frequency grid that responses are stored on: its ratio, its rounded values and the
 * lookup from a frequency back to an index. Expected values are compared exactly, since they are
 * decimal text read back as doubles.
 */
#include "core/response/frequency_grid.h"

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace tonplot {
namespace {

TEST(FrequencyGrid, TellingValuesCarryTwoDecimals) {
  std::vector<double> f;
  const double ratio = BuildFrequencyGrid(f);
  ASSERT_EQ(f.size(), 1000u);
  // 999 equal steps lead from 5 to 50000 Hz, so the ratio is 10000 to the power 1/999.
  EXPECT_NEAR(ratio, 1.0092621909870476, 1e-15);
  struct Case {
    std::size_t index;
    double value;
  };
  const Case cases[] = {{0, 5.00},     {1, 5.05},      {2, 5.09},       {150, 19.93},    {151, 20.12},
                        {574, 993.73}, {575, 1002.93}, {899, 19887.02}, {900, 20071.21}, {999, 50000.00}};
  for (const Case& c : cases) EXPECT_EQ(f[c.index], c.value) << "index " << c.index;
}

TEST(FrequencyGrid, EveryBuildHoldsThePrintedAndReadBackProducts) {
  // The grid is kept once per process; each copy must still be the definition bit for bit.
  std::vector<double> want(1000);
  double f = 5.0;
  const double ratio = ComputeGridRatio();
  for (std::size_t j = 0; j < want.size(); ++j) {
    // The running product stays unrounded; only the stored copy goes through two decimals, so
    // rounding errors do not build up.
    if (j > 0) f *= ratio;
    char text[64];
    std::snprintf(text, sizeof text, "%-.2f", f);
    want[j] = std::strtod(text, nullptr);
  }
  std::vector<double> first = {1.0, 2.0};
  std::vector<double> second(5000, 7.0);
  EXPECT_EQ(BuildFrequencyGrid(first), ratio);
  EXPECT_EQ(BuildFrequencyGrid(second), ratio);
  EXPECT_EQ(first, want);
  EXPECT_EQ(second, want);
}

TEST(FrequencyGrid, GridIndexOfTruncatesTowardsZero) {
  const double ratio = ComputeGridRatio();
  EXPECT_EQ(GridIndexOf(5.0, ratio), 0);
  EXPECT_EQ(GridIndexOf(20.0, ratio), 150);
  EXPECT_EQ(GridIndexOf(20.12, ratio), 151);
  // The quotient falls just short of 999 and is cut to 998, although 50000.00 is stored at index
  // 999.
  EXPECT_EQ(GridIndexOf(50000.0, ratio), 998);
  EXPECT_EQ(GridIndexOf(4.99, ratio), 0);  // -0.2 truncates to 0
  EXPECT_LT(GridIndexOf(1.0, ratio), 0);
}

}  // namespace
}  // namespace tonplot
