#include "core/response/number_text.h"

#include <cmath>

#include <gtest/gtest.h>

namespace tonplot {
namespace {

TEST(ReadNumber, LongestDecimalPrefix) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"20", 20.0},      {"  20abc", 20.0}, {"1-2", 1.0}, {"1e", 1.0},   {"1e+", 1.0},    {"-", 0.0},
      {"abc", 0.0},      {"", 0.0},         {"+5", 5.0},  {".5", 0.5},   {"-.5e1", -5.0}, {"1.", 1.0},
      {"2.5E2x", 250.0}, {"inf", 0.0},      {"nan", 0.0}, {"0x1A", 0.0}, {"1e-999", 0.0}, {"19999.6", 19999.6},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadNumber(c.text), c.value) << c.text;
}

TEST(ReadNumber, OverflowGivesInfinity) {
  EXPECT_EQ(ReadNumber("1e999"), INFINITY);
  EXPECT_EQ(ReadNumber("-1e999"), -INFINITY);
}

TEST(FormatNumber, KeepsPrintfFormats) {
  EXPECT_EQ(FormatNumber("%-.0f", 20000.0), "20000");
  EXPECT_EQ(FormatNumber("%-.2f", 19.934), "19.93");
  EXPECT_EQ(FormatNumber("%-.0f", 1e300).size(), 301u);
  EXPECT_EQ(RoundTrip("%-.0f", 19.6), 20.0);
}

}  // namespace
}  // namespace tonplot
