// What the converter refuses, and the faults of its reading that it must never show again: memory
// that follows the input instead of the line and the output, long lines lost at a chunk's edge.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/convert/converted_text.h"
#include "core/convert/export_text.h"
#include "core/files/byte_source.h"
#include "support/file_fixtures.h"
#include "support/paced_source.h"

namespace tonplot {
namespace {

// The same byte without end, as /dev/zero gives; counts what was read.
class EndlessSource : public ByteSource {
 public:
  explicit EndlessSource(char byte) : byte_(byte) {}
  std::size_t Read(char* buffer, std::size_t capacity) override {
    std::fill_n(buffer, capacity, byte_);
    read_ += capacity;
    return capacity;
  }
  std::size_t BytesRead() const { return read_; }

 private:
  char byte_;
  std::size_t read_ = 0;
};

std::string Fixture(const char* name) { return testing::ReadBytes(TONPLOT_TEST_DATA "/convert/" + std::string(name)); }

TEST(ConvertExport, RefusesWhatItCannotReadRightAndConvertsNothing) {
  struct Case {
    const char* what;
    std::string bytes;
    ExportRequest request;
    std::string refusal;
  };
  const std::string longLine = "x\n" + std::string((1 << 20) + 1, '7') + "\n20 70 1\n";
  const Case cases[] = {
      {"a numeric dump",
       Fixture("numeric_dump.dat"),
       {},
       "no frequency column: 17 numbers a line and the first column does not rise"},
      {"a dump whose first column stands still",
       "5 1 2 3 4 5 6\n5 2 3 4 5 6 7\n",
       {},
       "no frequency column: 7 numbers a line and the first column does not rise"},
      {"nothing", "", {}, "no data lines (the file is empty)"},
      {"titles alone", "Freq dB\r\n# no data\r\n", {}, "no data lines (2 lines, none of two or more numbers alone)"},
      {"binary",
       std::string("20 70 1\n\0\x01", 10),
       {},
       "no data lines: the file holds NUL bytes (binary, or UTF-16 without a byte-order mark)"},
      {"no usable point", "f dB\n0 80\n-20 70\n", {}, "no point above 0 Hz with finite values"},
      {"a curve beyond the pairs", Fixture("spinorama_pairs.txt"), {.curve = 4}, "no curve 4: the file holds 3 curves"},
      {"a curve of a file of one", "20 70 1\n30 71 2\n", {.curve = 2}, "no curve 2: the file holds one curve"},
      {"a column beyond the fields",
       "20 70 1\n",
       {.freqColumn = 1, .levelColumn = 5},
       "no column 5: the lines hold 3 numbers"},
      {"a line over the cap", longLine, {}, "line 2 is longer than 1 MiB: refused"},
  };
  for (const Case& c : cases) {
    const ConvertedExport done = ConvertExport(c.bytes, c.request);
    EXPECT_EQ(done.refusal, c.refusal) << c.what;
    EXPECT_EQ(done.text, "") << c.what;
  }
}

// The output was once sized from the input's size and zero-filled: a huge file took four times
// its size before a line was read.
TEST(ConvertExportStream, MemoryFollowsTheLinesAndTheOutputNotTheInputSize) {
  MemorySource small("f dB\n20 70\n");
  ConvertedExport done;
  ASSERT_TRUE(ConvertExportStream(small, done, {}, std::size_t{1} << 40));
  EXPECT_EQ(done.points, 1u);

  // Endless input stops at its first chunk of NUL bytes, or once a line passes the cap.
  for (const char byte : {'\0', '7'}) {
    EndlessSource endless(byte);
    ASSERT_TRUE(ConvertExportStream(endless, done));
    EXPECT_NE(done.refusal, "") << int{byte};
    EXPECT_LT(endless.BytesRead(), 2 * kExportLineCap) << int{byte};
  }
}

// Data lines longer than a chunk, wherever the chunk's edge falls in them and however the bytes
// arrive, are read whole.
TEST(ConvertExportStream, LongLinesAcrossChunkEdgesAreReadWhole) {
  for (const std::size_t fields : {32760u, 32768u, 32780u, 100000u}) {
    for (const std::size_t header : {0u, 100u, 65519u, 65530u}) {
      std::string text = header == 0 ? "" : std::string(header - 1, '#') + "\n";
      text += "20 70 5";
      for (std::size_t i = 3; i < fields; ++i) text += " 0";
      text += "\n30 80 6\n";
      for (const std::size_t piece : {std::size_t{1}, std::size_t{4096}, text.size()}) {
        testing::PacedSource in(text, piece);
        ConvertedExport done;
        ASSERT_TRUE(ConvertExportStream(in, done));
        EXPECT_EQ(ConvertedPoints(done), (std::vector<ExportPoint>{{20, 70, 5}, {30, 80, 6}}))
            << fields << " fields after " << header << " bytes, " << piece << " at a time";
      }
    }
  }
}

}  // namespace
}  // namespace tonplot
