/*
 * Tests the verdict and the exact report text that CheckExportText gives for export files. The
 * first test feeds short texts, each with one peculiarity, and compares the whole report, so any
 * change of wording must be made here too. The second runs fixture files through ConvertExport and
 * checks that the result then loads whole.
 */
#include "core/convert/export_check.h"

#include <string>

#include <gtest/gtest.h>

#include "core/convert/converted_text.h"
#include "core/convert/export_reader.h"
#include "support/file_fixtures.h"

namespace tonplot {
namespace {

TEST(CheckExportText, SaysWhatTheReaderMakesOfAFile) {
  struct Case {
    const char* what;
    std::string text;
    CheckVerdict verdict;
    std::string report;
  };
  const Case cases[] = {
      {"three columns after a title", "Freq dB deg\n20 70 1\n1000 80 -2\n", CheckVerdict::LoadsWhole,
       "loads whole (2 points)"},
      {"a date in a header", "* REW\n* Dated: 02.01.2017 15:02:34\n20 70 1\n", CheckVerdict::LineError,
       "line error at line 2 (the window's line 1): a fourth number, the numbers found: 2.01 15 2 34"},
      {"an overflowing level", "f\n20 1e999 0\n", CheckVerdict::LineError,
       "line error at line 2 (the window's line 1): a number beyond the range of a double, the numbers found: 20 "
       "inf"},
      {"two columns", "f dB\n20 70\n1000 80\n", CheckVerdict::NoPoints, "no line of three numbers: refused"},
      {"data on the first line", "20 70 1\n1000 80 -2\n", CheckVerdict::LoadsOtherwise,
       "loads, but the first line holds data that the reader skips"},
      {"a remark moves the first segment", "f\nat 1 m\n20 70 1\n1000 80 -2\n", CheckVerdict::LoadsOtherwise,
       "loads, but line 2 is no data line but holds 1, which moves the first segment"},
      {"a header read as a point", "f\n# 2024-01-02 10:20\n20 70 1\n", CheckVerdict::LoadsOtherwise,
       "loads, but line 2 is no data line but adds a false point 2024 10 20; frequencies not ascending from line 3"},
      {"a two-column line among three", "f\n20 70 1\n100 75\n1000 80 -2\n", CheckVerdict::LoadsOtherwise,
       "loads, but line 3 holds only 2 number(s) for the reader, no point"},
      {"decimal commas read apart", "f\n20 70 1\n1,5 2\n", CheckVerdict::LoadsOtherwise,
       "loads, but line 3 is read as 1 5 2, not 1.5 2 0; frequencies not ascending from line 3"},
      {"descending with a repeat", "f\n1000 80 1\n100 70 2\n100 71 3\n", CheckVerdict::LoadsOtherwise,
       "loads, but frequencies not ascending from line 3 (and 1 more lines)"},
      {"a point at 0 Hz", "f\n0 80 1\n100 70 2\n", CheckVerdict::LoadsOtherwise,
       "loads, but line 2 has a frequency at or below 0 Hz"},
      // The converter's choice follows the verdict.
      {"a column left out", "freq dB deg coherence\n20 70 1 1\n", CheckVerdict::LineError,
       "line error at line 2 (the window's line 1): a fourth number, the numbers found: 20 70 1 1; the converter: 4 "
       "columns; took frequency column 1 \"freq\", level column 2 \"dB\", phase column 3 \"deg\"; --columns F,L[,P] "
       "picks others"},
      {"a numeric dump", "x\n3 1 2 1 2 1 2\n1 1 2 1 2 1 2\n2 1 2 1 2 1 2\n", CheckVerdict::LineError,
       "line error at line 2 (the window's line 1): a fourth number, the numbers found: 3 1 2 1; the converter "
       "refuses it: no frequency column: 7 numbers a line and the first column does not rise"},
  };
  for (const Case& c : cases) {
    const CheckReport report = CheckExportText(c.text);
    EXPECT_EQ(report.verdict, c.verdict) << c.what;
    // The case's description is printed on failure, since the texts themselves are hard to tell
    // apart.
    EXPECT_EQ(report.text, c.report) << c.what;
  }
}

// Ties the converter to the checker: what ConvertExport writes must pass the same check that the
// original file does not.
TEST(CheckExportText, EveryConvertedFixtureLoadsWhole) {
  for (const char* file : {"rew_star_header.txt", "rew_star_german.txt", "hash_header_two_columns.txt",
                           "first_line_data.txt", "descending_repeats.txt", "junk.txt"}) {
    const std::string bytes = testing::ReadBytes(TONPLOT_TEST_DATA "/convert/" + std::string(file));
    // The unconverted file must not load whole, or the check after conversion would prove nothing
    // about the converter.
    EXPECT_NE(CheckExportText(bytes).verdict, CheckVerdict::LoadsWhole) << file << " as it is";
    const CheckReport converted = CheckExportText(ConvertExport(bytes).text);
    // The converted text is added to the failure message, because it exists only in memory.
    EXPECT_EQ(converted.verdict, CheckVerdict::LoadsWhole) << file << ": " << converted.text;
  }
}

}  // namespace
}  // namespace tonplot
