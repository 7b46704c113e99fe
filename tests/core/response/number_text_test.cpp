/*
 * Checks the conversions between numbers and text: reading the longest decimal prefix,
 * printf-style formatting, and the appending of fixed decimals. The reader takes only decimal
 * notation, so words and hexadecimal do not count, and text without a number gives 0.
 */
#include "core/response/number_text.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <gtest/gtest.h>

namespace tonplot {
namespace {

// An exponent without digits is left out, so "1e+" reads as 1, and "0x1A" stops after its 0.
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
  // 1e300 has 301 digits before the point, which a short fixed buffer would cut.
  EXPECT_EQ(FormatNumber("%-.0f", 1e300).size(), 301u);
  // 19.6 is printed as "20" and read back as 20.
  EXPECT_EQ(RoundTrip("%-.0f", 19.6), 20.0);
}

// The CSV's numbers are the saved file's: the same text as printf's, halves and signs included.
TEST(AppendFixed, WritesWhatPrintfWrites) {
  const double cases[] = {0.0,           -0.0,      0.005,     0.015,   0.025, 1.125,
                          2.675,         -0.005,    -0.004,    -1.25,   -1.35, 0.05,
                          0.15,          0.25,      19999.995, 1e9,     -1e9,  1e22,
                          123456789.125, 1e300,     5e-324,    -5e-324, 0.045, std::numeric_limits<double>::max(),
                          INFINITY,      -INFINITY, NAN};
  for (const double v : cases) {
    for (const int decimals : {1, 2}) {
      // Room for the largest double: 309 digits, a point and two decimals.
      char expected[512];
      std::snprintf(expected, sizeof expected, "%.*f", decimals, v);
      // The leading x shows that the text is appended to and not replaced.
      std::string text = "x";
      AppendFixed(text, v, decimals);
      EXPECT_EQ(text, std::string("x") + expected) << v << " to " << decimals;
    }
  }
}

}  // namespace
}  // namespace tonplot
