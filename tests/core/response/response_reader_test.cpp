/*
 * Feeds short texts and real measurement files through ReadResponseStream and checks the verdict,
 * the converted numbers and the curve resampled onto the frequency grid. Most tests go through
 * ReadText, which builds the grid in a new slot before reading, as the reader fills levels and
 * phases for the frequencies already there. Expected curve values come from Interpolated or from
 * the points themselves, since the head and tail of the grid repeat the first and last values. The
 * later tests cover phase unwrapping, the peak, the callback after the first line and input
 * arriving in pieces.
 */
#include "core/response/response_reader.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/response/frequency_grid.h"
#include "support/file_fixtures.h"
#include "support/paced_source.h"

namespace tonplot {
namespace {

struct Outcome {
  ReadResult result;
  ResponseSlot slot;
};

// The grid must be in the slot before the read. The source works on the caller's text, which has
// to outlive this call but not the returned outcome.
Outcome ReadText(std::string_view text, char kind = kKindFrd) {
  Outcome out;
  BuildFrequencyGrid(out.slot.Freqs);
  MemorySource source(text);
  out.result = ReadResponseStream(source, kind, out.slot);
  return out;
}

// Telling grid indices: 19.93, 20.12, 993.73, 1002.93, 19887.02, 20071.21 and 50000.00 Hz.
constexpr int k19_93 = 150, k20_12 = 151, k993_73 = 574, k1002_93 = 575, k19887 = 899, k20071 = 900, kLast = 999;

// A straight line over the logarithm of frequency. From 10 at 1 Hz to 20 at 1000 Hz the slope is
// 10/3 per decade, so 10 Hz gives about 13.33.
double Interpolated(double f0, double v0, double f1, double v1, double f) {
  const double s = (v1 - v0) / (std::log10(f1) - std::log10(f0));
  return v0 - s * std::log10(f0) + s * std::log10(f);
}

TEST(LineErrorMessage, IsTwoLinesWithTheLineNumber) {
  EXPECT_EQ(LineErrorMessage(17), "Ошибка в 17-й строке\n" + std::string(37, ' ') + "Файл имеет некорректный формат");
}

TEST(NoPointsMessage, IsLaidOutAsTheLineError) {
  EXPECT_EQ(NoPointsMessage(),
            "В файле нет ни одной точки\n" + std::string(37, ' ') + "Файл имеет некорректный формат");
}

TEST(ReadResponseStream, LineErrorsAndTheirLineNumbers) {
  struct Case {
    const char* what;
    std::string text;
    bool ok;
    int line;
    bool noPoints = false;
  };
  const std::string h49(49, 'h');
  const Case cases[] = {
      {"four numbers", "hdr\n1 2 3 4\n", false, 1},
      {"blank and text lines count", "hdr\n\nFreq dB deg\n1 2 3 4\n", false, 3},
      {"decimal comma", "hdr\n20 0 0\n20,5 -3 10\n", false, 2},
      {"tail of a long first line is line 1", h49 + "1 2 3 4\n", false, 1},
      {"first line of exactly 49 characters", h49 + "\n1 2 3 4\n", false, 1},
      {"rest of a 511-character line is the next line", "hdr\n" + std::string(511, ' ') + "1 2 3 4\n", false, 2},
      {"a 511-character line is one line", "hdr\n" + std::string(511, ' ') + "\n1 2 3 4\n", false, 2},
      {"split line holds two plus two numbers: no point", "hdr\n" + std::string(508, ' ') + "1 2 3 4\n", false, 0,
       true},
      {"split line holds two plus three numbers", "hdr\n" + std::string(508, ' ') + "1 2 3 4 5\n", true, 0},
      {"a number running over the line limit is split", "hdr\n" + std::string(505, ' ') + "123456789 5 6 7\n", false,
       2},
      {"carriage returns inside it do not count", "hdr\n" + std::string(505, ' ') + "12\r\r3456789 5 6 7\n", false, 2},
      {"CR LF line ends", "hdr\r\n\r\n1 2 3 4\r\n", false, 2},
      {"a CR LF line of exactly 511 blanks is one line", "hdr\r\n" + std::string(511, ' ') + "\r\n1 2 3 4\r\n", false,
       2},
      {"a CR LF line of exactly 511 characters ending in a number is one line",
       "hdr\r\n" + std::string(506, ' ') + "1 2 3\r\n1 2 3 4\r\n", false, 2},
      {"lone CRs between numbers do not count toward the line's length",
       "hdr\n" + std::string(504, ' ') + "1\r \r2\r \r3\r \r4\n", false, 1},
      {"lone CRs are dropped, not line ends", "hdr\n1000 3 0\r2000 4 0\r", false, 1},
      {"overflowing number", "hdr\n1000 1e999 0\n", false, 1},
      {"overflowing negative number", "hdr\n\n5 -1e999\n", false, 2},
      {"0x1A ends the file",
       "hdr\n1000 3 0\n\x1a"
       "2000 1 2 3 4\n",
       true, 0},
      {"0x1A ends a line too", "hdr\n1 2 3 4\x1a\n", false, 1},
      {"four numbers in the ignored first line", "1 2 3 4\n1000 3 0\n", true, 0},
      {"empty file: no point", "", false, 0, true},
      {"header only: no point", "Freq dB deg\n", false, 0, true},
      {"lines of two numbers: no point", "hdr\n20 70\n1000 80\n20000 75\n", false, 0, true},
      {"one number a line and a text line: no point", "hdr\n1 m\n\n20\nend\n", false, 0, true},
      {"a fourth number before any point is a line error", "hdr\n20 70\n1 2 3 4\n", false, 2},
      {"one point is enough", "hdr\n20 70\n1000 80 0\n", true, 0},
  };
  for (const Case& c : cases) {
    const Outcome out = ReadText(c.text);
    EXPECT_EQ(out.result.ok, c.ok) << c.what;
    EXPECT_EQ(out.result.errorLine, c.line) << c.what;
    EXPECT_EQ(out.result.noPoints, c.noPoints) << c.what;
  }
}

TEST(ReadResponseStream, TokensConvertByTheLongestNumberPrefix) {
  struct Case {
    std::string token;
    double value;
  };
  // As long as a line allows: every digit takes part in the rounding.
  const std::string longDigits = "0." + std::string(497, '1');
  // A number starts at a digit or a sign, so the dot in ".5" and the letter in "e5" are passed
  // over and both give 5. After a sign the dot is passed over too, which makes "-.5e+1" read as
  // -5. What follows the longest valid prefix is dropped, as in "1-2", and a CR inside a number
  // vanishes.
  const Case cases[] = {
      {".5", 5.0},
      {"1-2", 1.0},
      {"1e", 1.0},
      {"-", 0.0},
      {"+3", 3.0},
      {"e5", 5.0},
      {"1.2.3", 1.2},
      {"2.5E1", 25.0},
      {"-.5e+1", -5.0},
      {"1e-999", 0.0},
      {"x7y", 7.0},
      {"3\r0", 30.0},
      {"1" + std::string(69, '0'), 1e69},
      {longDigits, std::strtod(longDigits.c_str(), nullptr)},
  };
  for (const Case& c : cases) {
    const Outcome out = ReadText("hdr\n1000 " + c.token + " 0\n");
    ASSERT_TRUE(out.result.ok) << c.token;
    // With a single point the head is flat and the tail copies it, so both ends of the grid hold
    // the converted value and can be compared exactly.
    EXPECT_EQ(out.slot.Magnitudes[0], c.value) << c.token;
    EXPECT_EQ(out.slot.Magnitudes[kLast], c.value) << c.token;
  }
}

TEST(ReadResponseStream, NumbersRoundAsStrtodDoes) {
  // Around the limits of exact short-cut conversion (2^53, 10^22, 19 digits) and of doubles.
  const char* tokens[] = {
      "0.1", "4.35", "-0", "9007199254740992", "9007199254740993", "61822791393531.8852", "8728097044548739.48",
      "1234567890123456789", "12345678901234567890", "0.0000000000000000000001", "0.000000000000000000001", "1e22",
      "1e23", "8.589973e9", "1.7976931348623157e308", "2.2250738585072014e-308", "4e-320", "5e-324", "123.456e-2",
      // Exponents: exact while the scaled power of ten stays within 1e22.
      "1.5e3", "1E+2", "1e+00", "1.e5", "0.1e1", "-2.5e-3", "1.234567e+03", "9.999999e-01", "1e-22", "12e-24", "1.7e21",
      "123e20", "9007199254740993e-5", "123456789012345678e-3", "4.9e-324", "-0e5", "1e005", "2e-007"};
  for (const char* token : tokens) {
    const Outcome out = ReadText(std::string("hdr\n1000 ") + token + " 0\n");
    ASSERT_TRUE(out.result.ok) << token;
    // Above the point the tail holds the number exactly as read.
    const double expected = std::strtod(token, nullptr);
    EXPECT_EQ(out.slot.Magnitudes[kLast], expected) << token;
    // -0 and 0 compare equal, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(out.slot.Magnitudes[kLast]), std::signbit(expected)) << token;
  }
}

TEST(ReadResponseStream, ResamplesPointsOntoTheGrid) {
  // The level and phase expected at one grid index.
  struct Probe {
    std::size_t index;
    double mag;
    double phase;
  };
  struct Case {
    const char* what;
    std::string text;
    std::vector<Probe> probes;
  };
  const double f0 = 5.0, f574 = 993.73, f151 = 20.12, f899 = 19887.02;
  // The remark "at 1 m" puts 1 into the frequency column, so the next segment runs from 1 Hz, not
  // 100 Hz, and rewrites the grid from its start: at 5 Hz the level is about 12.33. In the
  // descending file the second point writes no segment, and the tail then starts just above 100
  // Hz. With 1002.93 repeated, the grid point on it takes the later value while the one below
  // keeps the first. The NUL case needs its explicit length of 13, since a plain literal would end
  // at the NUL, and is split so that the digit 3 does not join the octal escape.
  const Case cases[] = {
      {"first line ignored though it holds a point",
       "20 -5 10\n1000 3 7\n",
       {{0, 3, 7}, {k993_73, 3, 7}, {kLast, 3, 7}}},
      {"tail of a long first line is read", std::string(49, 'h') + "1000 3 7\n2000 6 8\n", {{0, 3, 7}, {kLast, 6, 8}}},
      {"text lines add nothing", "hdr\n\nFrequency  Level  Phase\n1000 3 7\n", {{0, 3, 7}}},
      {"head and tail fill",
       "hdr\n20 -3 10\n20000 -6 20\n",
       {{0, -3, 10},
        {k19_93, -3, 10},
        {k20_12, Interpolated(20, -3, 20000, -6, f151), Interpolated(20, 10, 20000, 20, f151)},
        {k19887, Interpolated(20, -3, 20000, -6, f899), Interpolated(20, 10, 20000, 20, f899)},
        {k20071, -6, 20},
        {kLast, -6, 20}}},
      {"a remark with one number moves the frequency column",
       "hdr\n100 10 0\nat 1 m\n1000 20 0\n",
       {{0, Interpolated(1, 10, 1000, 20, f0), 0}, {k993_73, Interpolated(1, 10, 1000, 20, f574), 0}}},
      {"descending file", "hdr\n1000 5 1\n100 7 2\n", {{0, 5, 1}, {k993_73, 7, 2}, {kLast, 7, 2}}},
      {"0 Hz first point: the later point holds", "hdr\n0 -10 20\n10 -20 40\n", {{0, -20, 40}, {kLast, -20, 40}}},
      {"negative frequency", "hdr\n-5 1 0\n100 2 30\n", {{0, 2, 30}, {k993_73, 2, 30}}},
      {"repeated frequency on a grid point",
       "hdr\n1002.93 1 5\n1002.93 2 10\n",
       {{k993_73, 1, 5}, {k1002_93, 2, 10}, {kLast, 2, 10}}},
      {"a NUL byte separates numbers",
       std::string("hdr\n1000\0"
                   "3 7\n",
                   13),
       {{0, 3, 7}}},
  };
  for (const Case& c : cases) {
    const Outcome out = ReadText(c.text);
    ASSERT_TRUE(out.result.ok) << c.what;
    for (const Probe& p : c.probes) {
      EXPECT_NEAR(out.slot.Magnitudes[p.index], p.mag, 1e-12) << c.what << " at " << p.index;
      EXPECT_NEAR(out.slot.Phases[p.index], p.phase, 1e-12) << c.what << " at " << p.index;
    }
  }
}

TEST(ReadResponseStream, FileReachingTheGridTopHasNoTailFill) {
  // The trailing two-number line changes the magnitude column, which a tail fill would copy.
  const Outcome reaching = ReadText("hdr\n20 1 0\n50000 2 0\n7 9\n");
  EXPECT_NEAR(reaching.slot.Magnitudes[kLast], 2.0, 1e-12);
  const Outcome below = ReadText("hdr\n20 1 0\n40000 2 0\n7 9\n");
  // Here the last point lies below the grid top, so the tail copies the 9 from the unfinished
  // line. Grid points already written between the two points keep their interpolated levels.
  EXPECT_EQ(below.slot.Magnitudes[kLast], 9.0);
  EXPECT_NEAR(below.slot.Magnitudes[k20071], Interpolated(20, 1, 40000, 2, 20071.21), 1e-12);
}

// Only a step of more than 180 degrees between two points is unwrapped; the interpolated values
// are brought back into -180..180 while the tail keeps the unwrapped phase.
TEST(ReadResponseStream, PhaseStepsOfMoreThan180AreUnwrapped) {
  struct Case {
    const char* text;
    double first, last;  // the phases read, and the second one as unwrapped
  };
  // From -170 to 170 the step is 340, so the second phase becomes 170 - 360 = -190. A step of
  // exactly 180 is left alone in either direction, while 180.5 is enough to turn 90.5 into -269.5.
  const Case cases[] = {
      {"hdr\n100 0 -170\n200 0 170\n", -170, -190},  {"hdr\n100 0 170\n200 0 -170\n", 170, 190},
      {"hdr\n100 0 -90\n200 0 90\n", -90, 90},       {"hdr\n100 0 90\n200 0 -90\n", 90, -90},
      {"hdr\n100 0 -90\n200 0 90.5\n", -90, -269.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Outcome out = ReadText(c.text);
    ASSERT_TRUE(out.result.ok);
    int inside = 0;
    for (std::size_t i = 0; i < kGridPoints; ++i) {
      const double f = out.slot.Freqs[i];
      if (f < 100 || f > 200) continue;
      ++inside;
      double expected = Interpolated(100, c.first, 200, c.last, f);
      while (expected < -180) expected += 360;
      while (expected > 180) expected -= 360;
      EXPECT_NEAR(out.slot.Phases[i], expected, 1e-12) << f;
    }
    // Guards against a loop that checked nothing: about 75 grid points lie in this octave.
    EXPECT_GT(inside, 50);
    // The tail is not brought back into range, so it shows the unwrapped value itself, -190 in the
    // first case.
    EXPECT_EQ(out.slot.Phases[kLast], c.last);
    EXPECT_EQ(out.slot.Phases[0], c.first);
  }
}

TEST(ReadResponseStream, PeakStartsAtTheKindsFloor) {
  struct Case {
    const char* what;
    const char* text;
    char kind;
    double peak;
  };
  // The peak starts at -100 for FRD and at 0 for ZMA, so a curve wholly below its floor reports
  // the floor. The highest points sit on 1002.93 Hz, a grid frequency, because a maximum between
  // two grid points would not be reached by the resampled curve.
  const Case cases[] = {
      {"FRD", "hdr\n20 -5 0\n1002.93 3 0\n5000 -1 0\n", kKindFrd, 3.0},
      {"FRD all below -100 dB", "hdr\n20 -120 0\n1000 -110 0\n", kKindFrd, -100.0},
      {"ZMA", "hdr\n20 6.5 0\n1002.93 40 0\n5000 8 0\n", kKindZma, 40.0},
      {"ZMA never below 0", "hdr\n20 -5 0\n1000 -3 0\n", kKindZma, 0.0},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadText(c.text, c.kind).slot.Peak, c.peak) << c.what;
}

TEST(ReadResponseStream, CallsBackAfterTheFirstLineOnly) {
  std::vector<std::string> events;
  ResponseSlot slot;
  BuildFrequencyGrid(slot.Freqs);
  MemorySource source("hdr\n1 2 3 4\n");
  // The callback runs once even though the very next line is an error, so it says nothing about
  // the outcome of the read.
  const ReadResult r = ReadResponseStream(source, kKindFrd, slot, [&] { events.push_back("first"); });
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(events, std::vector<std::string>{"first"});

  MemorySource empty("");
  // An empty source still triggers it, although there was no line to read.
  ReadResponseStream(empty, kKindFrd, slot, [&] { events.push_back("empty"); });
  EXPECT_EQ(events.back(), "empty");
}

TEST(ReadResponseStream, RealFrdFromZeroHertzIsFiniteAndWrapped) {
  const std::string bytes = testing::ReadBytes(TONPLOT_TEST_DATA "/real/F144OB.frd");
  ASSERT_GT(bytes.size(), 100000u);
  const Outcome out = ReadText(bytes);
  ASSERT_TRUE(out.result.ok);
  // The same floor the reader starts from for FRD, so the two peaks agree even for a curve that
  // stays below it.
  double peak = -100;
  for (std::size_t i = 0; i < kGridPoints; ++i) {
    ASSERT_TRUE(std::isfinite(out.slot.Magnitudes[i])) << i;
    ASSERT_TRUE(std::isfinite(out.slot.Phases[i])) << i;
    // Phases in the tail above the last point keep their unwrapped value and may lie outside this
    // range, so the check stops here.
    if (out.slot.Freqs[i] <= 22050) {
      EXPECT_GE(out.slot.Phases[i], -180.0) << i;
      EXPECT_LE(out.slot.Phases[i], 180.0) << i;
    }
    peak = std::max(peak, out.slot.Magnitudes[i]);
  }
  EXPECT_EQ(out.slot.Peak, peak);
  // The first line "0 ..." is ignored; the second, 5 Hz -57.66 dB, is the first point.
  EXPECT_NEAR(out.slot.Magnitudes[0], -57.6629888778, 1e-9);
}

TEST(ReadResponseStream, ChunkBoundariesDoNotChangeTheResult) {
  const std::string lf = testing::ReadBytes(TONPLOT_TEST_DATA "/real/F144W.zma");
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The end mark is followed by a line of four numbers, which would fail the read if the reader
  // went past the mark. The literal is split because the hex escape would otherwise take in the
  // digit 1.
  crlf +=
      "\x1a"
      "1 2 3 4\n";
  const Outcome whole = ReadText(lf, kKindZma);
  ASSERT_TRUE(whole.result.ok);
  EXPECT_NEAR(whole.slot.Peak, 188, 5);
  // Steps of 1 and 7 bytes let a boundary fall inside a number or between CR and LF. The results
  // must equal the LF text read in one go exactly, not just closely.
  for (std::size_t step : {1u, 7u, 4096u}) {
    ResponseSlot slot;
    BuildFrequencyGrid(slot.Freqs);
    testing::PacedSource source(crlf, step);
    ASSERT_TRUE(ReadResponseStream(source, kKindZma, slot).ok) << step;
    EXPECT_EQ(slot.Magnitudes, whole.slot.Magnitudes) << step;
    EXPECT_EQ(slot.Phases, whole.slot.Phases) << step;
  }
}

}  // namespace
}  // namespace tonplot
