/*
 * Runs tables of inputs and expected results through two helpers for vector output. AppendXmlText
 * turns any bytes into text that XML accepts, and DotRuns gathers single dots into evenly spaced
 * runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/dot_runs.h"
#include "draw/svg_picture.h"

namespace tonplot {
namespace {

TEST(AppendXmlText, EscapesMarkupAndReplacesWhatXmlForbids) {
  // EF BF BD is U+FFFD, the replacement character. Literals are split after \x01 because a hex
  // escape would swallow the b that follows, and the NUL case gives its length, or the string
  // would end before it.
  struct Case {
    std::string text;
    std::string xml;
  } cases[] = {
      {"20 Hz", "20 Hz"},
      {"a<b & \"c\">", "a&lt;b &amp; &quot;c&quot;&gt;"},
      {"tab\tand\nline", "tab\tand\nline"},  // allowed control characters stay
      {"a\x01"
       "b\x1f",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"},
      {"x\xEF\xBF\xBEy\xEF\xBF\xBF", "x\xEF\xBF\xBDy\xEF\xBF\xBD"},  // U+FFFE and U+FFFF
      {"\xE9t\xE9", "\xEF\xBF\xBDt\xEF\xBF\xBD"},                    // Latin-1, no UTF-8
      {"\xCE\xA9 \xF0\x9F\x8E\xB5", "\xCE\xA9 \xF0\x9F\x8E\xB5"},
      {std::string("nul\0", 4), "nul\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendXmlText(out, c.text);
    EXPECT_EQ(out, c.xml) << c.text;
  }
}

// Evenly spaced dots in a row or a column become one run; every other dot stays a dot of its own.
TEST(DotRuns, FindsEvenlySpacedRowsAndColumns) {
  struct Case {
    const char* name;
    std::vector<DotAt> dots;
    // Start, spacing, number of dots and whether the run goes down. The column 20, 16, 12, 16
    // starts at its least y and counts the repeated dot once: {3, 12, 4, 3, true}. A dot alone has
    // spacing 1 and count 1.
    std::vector<DotRun> runs;
  } cases[] = {
      {"a dotted row", {{10, 5}, {12, 5}, {14, 5}, {16, 5}}, {{10, 5, 2, 4, false}}},
      {"a column given backwards, one dot twice", {{3, 20}, {3, 16}, {3, 12}, {3, 16}}, {{3, 12, 4, 3, true}}},
      {"two dots make no run", {{0, 0}, {4, 0}}, {{0, 0, 1, 1, false}, {4, 0, 1, 1, false}}},
      {"the spacing changes",
       {{0, 1}, {1, 1}, {2, 1}, {5, 1}, {8, 1}, {11, 1}},
       {{0, 1, 1, 3, false}, {5, 1, 3, 3, false}}},
      {"a row and a column through one corner",
       {{0, 0}, {2, 0}, {4, 0}, {0, 2}, {0, 4}, {0, 6}},
       {{0, 0, 2, 3, false}, {0, 2, 2, 3, true}}},
      {"scattered, by column", {{7, 3}, {1, 9}}, {{1, 9, 1, 1, false}, {7, 3, 1, 1, false}}},
  };
  for (const Case& c : cases) EXPECT_EQ(DotRuns(c.dots), c.runs) << c.name;
}

}  // namespace
}  // namespace tonplot
