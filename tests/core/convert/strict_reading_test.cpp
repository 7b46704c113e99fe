// The line-by-line view --check takes of the response reader agrees with the reader itself.
#include "core/convert/strict_reading.h"

#include <string>

#include <gtest/gtest.h>

#include "core/files/byte_source.h"
#include "core/response/frequency_grid.h"
#include "core/response/response_reader.h"

namespace tonplot {
namespace {

// Reads the text as the program does, on a fresh slot for each call, so no case sees what an
// earlier one left behind.
ReadResult RealRead(const std::string& text) {
  ResponseSlot slot;
  BuildFrequencyGrid(slot.Freqs);
  MemorySource in(text);
  return ReadResponseStream(in, kKindFrd, slot);
}

// The reader can end in three ways: success, no points, or an error on a line. Each case must end
// the same way in the strict view, and a line error must also fall on the same line. The runs of
// blanks and of h put the numbers at different distances from the start of a line.
TEST(ReadStrictly, AgreesWithTheReaderOnLineErrorsAndPoints) {
  const std::string h49(49, 'h');
  const std::string cases[] = {
      "hdr\n1 2 3 4\n",
      "hdr\n\nFreq dB deg\n1 2 3 4\n",
      "hdr\n20 0 0\n20,5 -3 10\n",
      h49 + "1 2 3 4\n",
      h49 + "\n1 2 3 4\n",
      h49 + "x1 2 3\n",
      "hdr\n" + std::string(511, ' ') + "1 2 3 4\n",
      "hdr\n" + std::string(511, ' ') + "\n1 2 3 4\n",
      "hdr\n" + std::string(508, ' ') + "1 2 3 4\n",
      "hdr\n" + std::string(508, ' ') + "1 2 3 4 5\n",
      "hdr\n" + std::string(505, ' ') + "123456789 5 6 7\n",
      "hdr\n" + std::string(2000, ' ') + "1 2 3 4\n",
      "hdr\n1000 1e999 0\n",
      "hdr\n\n5 -1e999\n",
      "1 2 3 4\n1000 3 0\n",
      "",
      "Freq dB deg\n",
      "hdr\n20 70\n1000 80\n",
      "hdr\n1-2 3e 4\n5 6\n",
      "hdr\n-. + - 5\n",
  };
  for (const std::string& text : cases) {
    const ReadResult real = RealRead(text);
    const StrictReading strict = ReadStrictly(text);
    EXPECT_EQ(strict.lineError, !real.ok && !real.noPoints) << text;
    EXPECT_EQ(!strict.lineError && !strict.anyPoint, real.noPoints) << text;
    if (strict.lineError) {
      ASSERT_FALSE(strict.lines.empty());
      // The strict view stops at the line in error, so that line is the last one it keeps.
      EXPECT_EQ(strict.lines.back().readerLine, real.errorLine) << text;
    }
  }
}

TEST(ReadStrictly, KeepsTheNumbersOfEachLineAndItsFileLine) {
  const StrictReading r = ReadStrictly("* Dated 1 m\n1-2 3e 4\n\n.5 x\n");
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[0].fileLine, 2u);
  EXPECT_EQ(r.lines[0].readerLine, 1);
  ASSERT_EQ(r.lines[0].count, 3);
  EXPECT_EQ(r.lines[0].numbers[0], 1.0);  // the longest number prefix of "1-2"
  EXPECT_EQ(r.lines[0].numbers[1], 3.0);
  EXPECT_EQ(r.lines[0].numbers[2], 4.0);
  EXPECT_EQ(r.lines[1].fileLine, 4u);
  EXPECT_EQ(r.lines[1].count, 1);
  EXPECT_EQ(r.lines[1].numbers[0], 5.0);  // a point cannot start a number
  EXPECT_TRUE(r.anyPoint);
  EXPECT_FALSE(r.lineError);
}

}  // namespace
}  // namespace tonplot
