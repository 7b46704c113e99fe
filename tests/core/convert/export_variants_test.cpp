// The layouts other programs write, each converted and loaded through the real reader to the
// points read off the file by hand.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/convert/converted_text.h"
#include "core/convert/export_reader.h"
#include "core/files/byte_source.h"
#include "core/response/frequency_grid.h"
#include "core/response/response_reader.h"
#include "support/file_fixtures.h"

namespace tonplot {

// GoogleTest finds PrintTo through the namespace of its argument, so this stands beside
// ExportPoint's own namespace and outside the unnamed one, where that lookup would miss it. It
// shapes failure messages and takes no part in comparisons. The stream keeps its default of six
// digits, so two points that differ further down print alike.
void PrintTo(const ExportPoint& p, std::ostream* os) {
  *os << "{" << p.freq << ", " << p.level << ", " << p.phase << "}";
}

namespace {

// The outcome of a read travels with the slot it filled, so a test can check that the read
// succeeded before it compares the curves.
struct Loaded {
  ReadResult result;
  ResponseSlot slot;
};

// The frequency grid is filled in before the reader gets the slot. Both texts that a test compares
// pass through here, so their curves lie on the same frequencies and can be compared element by
// element.
Loaded Load(const std::string& text) {
  Loaded l;
  BuildFrequencyGrid(l.slot.Freqs);
  MemorySource in(text);
  l.result = ReadResponseStream(in, kKindFrd, l.slot);
  return l;
}

// A three-column file of the points, written here with every digit a double has.
std::string ReferenceText(const std::vector<ExportPoint>& points) {
  // The reader does not count its first line as a data line, so a title stands there and the first
  // point comes second.
  std::string text = "reference\n";
  for (const ExportPoint& p : points) {
    char line[128];
    // Seventeen significant digits bring a double back exactly. A number takes at most 24
    // characters this way, so three of them with blanks and line end need 75 and the terminator
    // one more, well within the 128.
    std::snprintf(line, sizeof line, "%.17g %.17g %.17g\n", p.freq, p.level, p.phase);
    text += line;
  }
  return text;
}

// The usable points of the data lines read the general way, sorted.
std::vector<ExportPoint> ReferencePoints(std::string_view bytes, const ExportRequest& request = {}) {
  std::vector<ExportPoint> points;
  // An unusable line is still a data line and is dropped only here: junk.txt holds five data lines
  // and gives two points.
  for (const ExportLine& line : ReadExportLines(bytes, request))
    if (line.usable) points.push_back(line.point);
  OrderPoints(points);
  return points;
}

// The last two fields have defaults so that a plain layout can end its row after the count. The
// defaults are checked too: a row without a warning demands that the converter gives none.
struct Variant {
  const char* file;
  std::vector<ExportPoint> points;
  // Counts the lines that hold data, not the points that come out. The two differ when points are
  // left out or frequencies repeat: descending_repeats.txt has five data lines and three points.
  std::size_t dataLines;
  std::string warning = {};
  ExportRequest request = {};
};

// Warnings are compared whole, so a change to the converter's wording has to be made in these rows
// as well.
const char* const kTabsWarning =
    "4 columns; took frequency column 1 \"Freq\", level column 2 \"SPL\", phase column 3 \"Phase\"; --columns F,L[,P] "
    "picks others";
// What box_simulator.txt gives when the converter chooses for itself: level column 5 and no phase,
// hence the zeros. Two further rows read the same file with other columns.
const std::vector<ExportPoint> kBoxSpl = {{10, 62.5, 0}, {100, 84.75, 0}, {1000, 88, 0}};

// One file may fill several rows that differ in their request. Naming the columns outright
// silences the warning, as in the last box_simulator.txt row, while choosing a curve does not: the
// row with curve 3 still expects one. A phase of 0 stands wherever no phase column was taken.
const Variant kVariants[] = {
    {"rew_star_header.txt",
     {{20, 73.3567, 103.673}, {20.1444, 73.3619, 103.668}, {20.2899, 73.6306, 103.428}, {20.4364, 73.9013, 103.186}},
     4},
    {"rew_star_german.txt", {{20, 73.357, 103.673}, {20.144, 73.362, -103.668}, {1000.5, 80.25, -1.5}}, 3},
    {"hash_header_two_columns.txt",
     {{4.3945, 54.931, 0}, {4.4264, 54.964, 0}, {4.4585, 55.003, 0}, {4.4908, 55.043, 0}},
     4},
    {"first_line_data.txt", {{10, -2.934, 0}, {12.5, -2.496, 0}, {16, -1.503, 0}, {20, -0.662, 0}}, 4},
    {"four_columns_tabs.txt", {{20, 73.5, -12.25}, {100, 80, 10}, {1000, 85.125, -170}}, 3, kTabsWarning},
    {"semicolons_decimal_commas.txt", {{20, 73.5, -12.25}, {100, 80, 10}, {1000.5, 85.125, -170}}, 3},
    {"quoted_csv.txt", {{20, 73.5, -12.25}, {100, 80, 10}, {1000, 85.125, -170}}, 3},
    {"blank_decimal_commas.txt", {{20.5, 73.5, -12.25}, {100, 80.75, 0}, {1000.125, 85, -170}}, 3},
    {"descending_repeats.txt", {{100, 71, 21}, {500, 78, 12}, {1000, 80, 10}}, 5},
    {"exponents.txt", {{20, 73.5, -0.12}, {100, 80, 5}, {1500, 80, -0.0}}, 3},
    // 0 Hz, -5 Hz and an infinite level are data lines whose points are left out.
    {"junk.txt", {{20, 73.5, -12.25}, {1000, 85, -170}}, 5},
    // A point in any field makes the comma a digit-group separator, in every field of the file.
    {"spinorama_pairs.txt",
     {{20.02, 85.5, 0}, {1000.49, 86.25, 0}, {11313, 80.125, 0}},
     3,
     "3 curves; took curve 1 \"On Axis\" (frequency column 1, level column 2, no phase); --curve N picks another"},
    {"spinorama_pairs.txt",
     {{20.02, 83.2, 0}, {1000.49, 84.75, 0}, {11313, 78, 0}},
     3,
     "3 curves; took curve 3 \"Early Reflections\" (frequency column 5, level column 6, no phase); --curve N picks "
     "another",
     {.curve = 3}},
    {"untitled_pairs.txt",
     {{20, 85.5, 0}, {100, 86, 0}, {1000.5, 84.25, 0}},
     3,
     "2 curves; took curve 1 (frequency column 1, level column 2, no phase); --curve N picks another"},
    {"left_right_xy.csv",
     {{20, 85.5, 0}, {100, 86, 0}, {20000, 70.25, 0}},
     3,
     "2 curves; took curve 1 \"Left\" (frequency column 1, level column 2, no phase); --curve N picks another"},
    {"autoeq_columns.csv",
     {{20, 2.5, 0}, {1000, 0, 0}, {10000, -3.25, 0}},
     3,
     "5 columns; took frequency column 1 \"frequency\", level column 2 \"raw\", no phase; --columns F,L[,P] picks "
     "others"},
    {"group_delay.csv",
     {{20, 85.5, 0}, {1000, 90.25, 0}},
     2,
     "3 columns; took frequency column 1 \"Freq\", level column 2 \"dB\", no phase; --columns F,L[,P] picks others"},
    {"seven_targets.csv",
     {{20, 6.5, 0}, {1000, 0, 0}, {3000, 8.25, 0}},
     3,
     "8 columns; took frequency column 1 \"frequency\", level column 2 \"Harman over-ear 2018\", no phase; "
     "--columns F,L[,P] picks others"},
    {"box_simulator.txt", kBoxSpl, 3,
     "16 columns; took frequency column 1 \"Freq (hertz)\", level column 5 \"SPL (dB)\", no phase; --columns "
     "F,L[,P] picks others"},
    {"box_simulator.txt",
     {{10, 7.25, 20.5}, {100, 12.5, -35.25}, {1000, 8.125, 10.75}},
     3,
     "16 columns; took frequency column 1 \"Freq (hertz)\", level column 6 \"Ze (ohms)\", phase column 16 "
     "\"ZePhase (deg)\"; --columns F,L[,P] picks others",
     {.impedance = true}},
    {"box_simulator.txt",
     {{10, 6.8, 2.5}, {100, 9.1, -4.25}, {1000, 7.9, 1.5}},
     3,
     "",
     {.freqColumn = 1, .levelColumn = 7, .phaseColumn = 8}},
    {"cr_only.txt", {{20, 70, 1}, {100, 80, -2}, {1000, 85.5, 3.25}}, 3},
    {"utf16_le.txt", {{20, 70, 1}, {100, 80, -2}}, 2},
    {"utf16_be.txt", {{20, 70, 1}, {100, 80, -2}}, 2},
    {"dats_data_line.txt",
     {{10, -30.5, 0}, {20, -25.25, 0}},
     2,
     "3 columns; took frequency column 1 \"Frequency\", level column 2 \"db(Response)\", no phase; --columns "
     "F,L[,P] picks others"},
};

// Each row is held against three things: the points read by hand, the text made from the lines
// read one by one and then ordered, and the curves the real reader builds. The last shows that the
// converted text is of use to the program, not just that it looks right.
TEST(ConvertExport, EachLayoutLoadsToThePointsItHolds) {
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.file);
    const std::string bytes = testing::ReadBytes(TONPLOT_TEST_DATA "/convert/" + std::string(v.file));
    // An empty fixture stops the test here. The converter would refuse it for having no data
    // lines, and the mismatches that followed would hide the real cause.
    ASSERT_FALSE(bytes.empty());
    const ConvertedExport done = ConvertExport(bytes, v.request);
    EXPECT_EQ(ConvertedPoints(done), v.points);
    EXPECT_EQ(done.warning, v.warning);
    EXPECT_EQ(done.refusal, "");
    // The texts are compared whole, so the order, number and spelling of the lines must match,
    // where the comparison of points above looks at values.
    EXPECT_EQ(done.text, ConvertedText(ReferencePoints(bytes, v.request))) << "in one pass as from the sorted points";
    EXPECT_EQ(done.dataLines, v.dataLines);
    EXPECT_EQ(done.points, v.points.size());
    const Loaded converted = Load(done.text);
    const Loaded reference = Load(ReferenceText(v.points));
    // Both reads must have succeeded before the curves are compared, since two failed reads could
    // leave equal slots and pass.
    ASSERT_TRUE(reference.result.ok);
    ASSERT_TRUE(converted.result.ok);
    // The comparison is exact, with no tolerance, so the converted text must carry enough digits
    // to load to the same curve as the 17-digit reference.
    EXPECT_EQ(converted.slot.Magnitudes, reference.slot.Magnitudes);
    EXPECT_EQ(converted.slot.Phases, reference.slot.Phases);
  }
}

// Lines as measurement programs print them: padded, signed, with leading zeros, two to four
// columns, rising with repeats and seldom falling, among lines read the general way.
TEST(ConvertExport, OnePassAgreesWithTheSortedPoints) {
  // The seed is fixed and the standard defines this generator's output, so a failing file comes
  // back on the next run. Values are drawn with a remainder because the standard distributions may
  // differ between libraries.
  std::mt19937 random(19);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int file = 0; file < 200; ++file) {
    std::string text = pick(2) ? "Freq dB Phase\n" : "";
    double freq = 1.0 + pick(100);
    for (int line = 0; line < 60; ++line) {
      // Steps are sixteenths from 0 to 3.9375, which binary holds exactly. With the two ways of
      // taking no step at all, about 43 lines in 100 repeat the frequency before them.
      if (pick(8) != 0) freq += pick(3) == 0 ? 0.0 : 0.0625 * pick(64);
      // Over all 12000 lines this happens about 40 times. Rounding in print adds small falls of
      // its own: 10.0625 written by case 0 and repeated by case 5 reads as 10.0625 and then 10.06.
      if (pick(300) == 0) freq /= 2;
      char numbers[160];
      // Levels run from -62.5 to 62.4375 in sixteenths, phases from -180 to 179.95 in twentieths,
      // most of which binary cannot hold exactly.
      const double level = (pick(2000) - 1000) / 16.0, phase = (pick(7200) - 3600) / 20.0;
      const std::size_t n = sizeof numbers;
      switch (pick(8)) {
        case 0:
          std::snprintf(numbers, n, "%.4f\t%.4f\t%.4f", freq, level, phase);
          break;
        case 1:
          std::snprintf(numbers, n, "%.10g %g", freq, level);
          break;
        case 2:
          // Zero padding counts the sign: 20.5 becomes +00020.500 and a level of -3.5 becomes
          // -0003.50. The fixed fourth number must not reach the point.
          std::snprintf(numbers, n, "%+010.3f  %08.2f %.1f 0.5", freq, level, phase);
          break;
        case 3:
          std::snprintf(numbers, n, "%.4f\t%.6f\t%.2e", freq, level, phase);
          break;
        case 4:
          std::snprintf(numbers, n, "%.3f;%.3f;%.3f", freq, level, phase);
          break;
        case 5:
          // The decimal points in the fields make these commas separators, not decimal marks.
          std::snprintf(numbers, n, "%.2f, %.2f, %.2f", freq, level, phase);
          break;
        case 6:
          // The minus sign puts the frequency below 0 Hz, so the line counts as data but gives no
          // point.
          std::snprintf(numbers, n, "-%.1f %.1f %.1f", freq, level, phase);
          break;
        default:
          // Twenty decimals give more digits than a double can hold: 10.0625 is written as
          // 10.06250000000000000000.
          std::snprintf(numbers, n, "%.20f %f %f", freq, level, phase);
          break;
      }
      text += numbers;
      text += pick(10) == 0 ? "\r\n" : "\n";
    }
    const ConvertedExport done = ConvertExport(text);
    ASSERT_EQ(done.text, ConvertedText(ReferencePoints(text))) << text;
    ASSERT_EQ(done.dataLines, ReadExportLines(text).size()) << text;
    MemorySource raw(text);
    ConvertedExport streamed;
    // A true return does not rule out a refusal, so the streamed text itself is compared with the
    // text converted in one piece.
    ASSERT_TRUE(ConvertExportStream(raw, streamed));
    ASSERT_EQ(streamed.text, done.text) << "line ends are the same as the text streams";
  }
}

// Each case is a file of one line, so the meaning of its commas rests on that line alone. A line
// counts as data when it holds at least two numbers and nothing else; the third number is the
// phase, 0 when absent, and later ones are dropped. An empty field spoils the line unless it comes
// at the end.
TEST(ConvertExport, FieldRules) {
  struct Case {
    const char* line;
    bool data;
    ExportPoint point;
  };
  // The same field can change its value with its neighbours: 11,313 is 11.313 beside a plain 5,
  // but 11313 beside 20.5. With 1,31 beside 20.5 the line is no data, since two digits make no
  // digit group.
  const Case cases[] = {
      {"20 70", true, {20, 70, 0}},
      {"   20   70   5   ", true, {20, 70, 5}},
      {"20\t \t70", true, {20, 70, 0}},
      {"20,5\t70", true, {20.5, 70, 0}},
      {"20;70,5", true, {20, 70.5, 0}},
      {"20;;70", false, {}},
      {";20;70", false, {}},
      {"20;70;;", true, {20, 70, 0}},
      {"20, 70 ,5", true, {20, 70, 5}},
      {"20,,70", false, {}},
      {"1,5", true, {1, 5, 0}},              // one field: its comma separates
      {"1,5 2,5", true, {1.5, 2.5, 0}},      // two fields: decimal commas
      {"1,5 2", true, {1.5, 2, 0}},          // a field without a comma does not stop them
      {"1,5,5 2", true, {1, 5, 5}},          // two commas in a field: separators
      {"20, 5", true, {20, 5, 0}},           // a comma beside a blank: a separator
      {"\"20\" \"70\"", true, {20, 70, 0}},  // quoted numbers lose their quotes
      {"\"20 70\"", false, {}},
      {"20", false, {}},
      {"20 70 x", false, {}},
      {"20 7O", false, {}},
      {"+20 -.5", true, {20, -0.5, 0}},
      {"20. 1e2", true, {20, 100, 0}},
      {"20 1e", false, {}},
      {"20 e5", false, {}},
      {"20 .", false, {}},
      {"20 1.2.3", false, {}},
      {"20 0x10", false, {}},
      {"20 inf", false, {}},
      {"1000.0000000000000000001 1", true, {1000, 1, 0}},
      {"123456789012345678901234567890 1", true, {1.2345678901234568e29, 1, 0}},
      {"20 70 5 6 7 8", true, {20, 70, 5}},
      // A point anywhere makes commas digit groups; without one, a comma is the decimal mark.
      {"1,000.49\t5", true, {1000.49, 5, 0}},
      {"20.5\t11,313\t1", true, {20.5, 11313, 1}},
      {"1,000,000.5\t3", true, {1000000.5, 3, 0}},
      {"1.000,49;5", true, {1000.49, 5, 0}},
      {"11,313 5", true, {11.313, 5, 0}},
      {"20.5\t1,31\t1", false, {}},
      // Exponents beyond the table of exact powers of ten.
      {"20;1e-23;5", true, {20, 1e-23, 5}},
      {"20;1,5e-23;5", true, {20, 1.5e-23, 5}},
      {"20;0.00000000000000000000001;5", true, {20, 1e-23, 5}},
      {"20;1e-400;5", true, {20, 0, 5}},
      {"20;123456789e22;5", true, {20, 1.23456789e30, 5}},
  };
  for (const Case& c : cases) {
    const std::vector<ExportLine> lines = ReadExportLines(c.line);
    // This must end the test on a mismatch, because lines[0] below would not exist if a data line
    // had been missed.
    ASSERT_EQ(lines.size(), c.data ? 1u : 0u) << c.line;
    if (c.data) {
      EXPECT_EQ(lines[0].point, c.point) << c.line;
      EXPECT_EQ(lines[0].number, 1u);
    }
  }
}

TEST(ConvertExport, TextEndsAtTheEndOfFileByteAndEachCarriageReturnEndsALine) {
  const std::vector<ExportLine> lines = ReadExportLines(
      "x\r\n20 7\r0 5\r\n\x1a"
      "30 80\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].point, (ExportPoint{20, 7, 0}));
  EXPECT_EQ(lines[0].number, 2u);
  // A frequency of 0 Hz gives no usable point, yet the line is kept and numbered.
  EXPECT_EQ(lines[1].point, (ExportPoint{0, 5, 0}));
  EXPECT_EQ(lines[1].number, 3u);
}

}  // namespace
}  // namespace tonplot
