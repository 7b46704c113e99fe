/*
 * Checks the text that ResponseFileText makes of a slot and how SaveResponse puts it on disk. The
 * text tests start from ZeroSlot, change a few fields and compare whole rows, or read the saved
 * text back through ReadResponseStream to see that it reproduces itself. The disk tests save into
 * a temporary folder and check the status, the file's bytes and the number of entries left there.
 * A failed save must leave the earlier file as it was.
 */
#include "core/response/response_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/response/frequency_grid.h"
#include "core/response/response_reader.h"
#include "support/file_fixtures.h"

namespace tonplot {
namespace {

using tonplot::testing::EntryCount;
using tonplot::testing::FileSizeLimit;
using tonplot::testing::ReadBytes;
using tonplot::testing::TempDir;
using tonplot::testing::WriteBytes;

constexpr const char* kTitle = "    Freq \t     Mag \t   Phase\r\n";

// A loaded slot on the grid with zero levels and phases, limits as after a load.
ResponseSlot ZeroSlot() {
  ResponseSlot slot;
  slot.Kind = kKindFrd;
  slot.Loaded = 1;
  slot.Fmin = 20.0;
  slot.Fmax = 20000.0;
  // The arrays must all have kGridPoints entries: a slot with a shorter one is written as a title
  // without rows.
  BuildFrequencyGrid(slot.Freqs);
  slot.Magnitudes.assign(kGridPoints, 0.0);
  slot.Phases.assign(kGridPoints, 0.0);
  return slot;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  // An unfinished last line would not be in the result, so it is reported here instead of passing
  // unnoticed.
  EXPECT_EQ(start, text.size()) << "text does not end with a complete CR LF line";
  return lines;
}

TEST(ResponseFileText, SmoothedAndOffsetRowsWithinTheSlotsLimits) {
  ResponseSlot slot = ZeroSlot();
  slot.Fmin = 1000.0;  // grid points 575 (1002.93 Hz) and 576 (1012.22 Hz)
  slot.Fmax = 1020.0;
  slot.SmoothingIndex = 1;  // two neighbours each side
  slot.OffsetDb = 1.5;
  // Each level is the mean of five grid points plus the offset. Point 575 averages 573 to 577, so
  // 10 / 5 + 1.5 = 3.5. Point 576 averages 574 to 578 and also takes in the -5, so 5 / 5 + 1.5 =
  // 2.5. The neighbours count although they lie outside the slot's limits.
  slot.Magnitudes[575] = 10.0;
  slot.Magnitudes[578] = -5.0;
  slot.Phases.assign(kGridPoints, 200.0);  // written by editing beyond 180, saved wrapped
  slot.PhaseHidden = 1;                    // hidden curves are saved all the same
  EXPECT_EQ(ResponseFileText(slot), std::string(kTitle) +
                                        " 1002.93 \t     3.5 \t  -160.0\r\n"
                                        " 1012.22 \t     2.5 \t  -160.0\r\n");
}

TEST(ResponseFileText, DefaultLimitsGive749RowsFrom20_12To19887_02) {
  const std::vector<std::string> lines = Lines(ResponseFileText(ZeroSlot()));
  // Grid indices 151 to 899 lie within 20 to 20000 Hz, which makes 749 rows, and the title is one
  // more line.
  ASSERT_EQ(lines.size(), 750u);
  EXPECT_EQ(lines.front() + "\r\n", kTitle);
  EXPECT_EQ(lines[1], "   20.12 \t     0.0 \t     0.0");
  EXPECT_EQ(lines.back(), "19887.02 \t     0.0 \t     0.0");
}

// A slot read from FRD text, with the limits a load gives.
ResponseSlot SlotFromText(const std::string& text) {
  // ZeroSlot supplies the grid the reader needs and the limits the writer applies. No smoothing or
  // offset is set, so saving this slot does not alter the levels a second time.
  ResponseSlot slot = ZeroSlot();
  MemorySource source(text);
  EXPECT_TRUE(ReadResponseStream(source, kKindFrd, slot).ok);
  return slot;
}

// Levels near the largest double sum past it within a one-octave window; the saved rows must
// still hold three finite numbers, and the file must load back to the points it holds: loaded and
// saved again it is the same file.
TEST(ResponseFileText, HugeLevelsSmoothedStayFiniteAndReadBack) {
  // The largest double is about 1.8e308, so adding just two levels of 1.7e308 already overflows.
  ResponseSlot slot = SlotFromText("h\n10 1.7e308 -1e308\n100 1.7e308 1e308\n1000 -1.7e308 5\n30000 1.7e308 170\n");
  slot.SmoothingIndex = 6;
  const std::string saved = ResponseFileText(slot);
  const std::vector<std::string> lines = Lines(saved);
  ASSERT_EQ(lines.size(), 750u);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const char* p = lines[i].c_str();
    for (int column = 0; column < 3; ++column) {
      char* end = nullptr;
      // strtod skips the blanks and tabs between columns and leaves end at p when it finds no
      // number. It also accepts inf and nan, hence the separate check for a finite value.
      const double v = std::strtod(p, &end);
      ASSERT_NE(end, p) << "row " << i << " column " << column << ": " << lines[i];
      ASSERT_TRUE(std::isfinite(v)) << "row " << i << ": " << lines[i];
      p = end;
    }
  }
  const std::string again = ResponseFileText(SlotFromText(saved));
  const std::vector<std::string> reread = Lines(again);
  ASSERT_EQ(reread.size(), lines.size());
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(reread[i], lines[i]) << "row " << i;
  // A further load and save must give the same bytes, title included.
  EXPECT_EQ(ResponseFileText(SlotFromText(again)), again);
}

TEST(ResponseFileText, WideNumbersAndEmptyRanges) {
  ResponseSlot wide = ZeroSlot();
  wide.Freqs[900] = 12345.67;
  // Both limits include their own frequency, so equal limits on a grid point give one row.
  wide.Fmin = wide.Fmax = 12345.67;
  wide.Magnitudes[900] = -123456.78;
  wide.Phases[900] = -180.0;
  // A level too long for its eight characters widens the row and is not cut, and a phase of
  // exactly -180 keeps its sign.
  EXPECT_EQ(ResponseFileText(wide), std::string(kTitle) + "12345.67 \t-123456.8 \t  -180.0\r\n");

  ResponseSlot crossed = ZeroSlot();
  crossed.Fmin = 20000.0;
  crossed.Fmax = 20.0;
  // This slot has no arrays at all, though its limits span the whole grid.
  ResponseSlot empty;
  empty.Fmin = 5.0;
  empty.Fmax = 50000.0;
  ResponseSlot cleared = ZeroSlot();
  cleared.Loaded = 0;
  ResponseSlot shortArrays = ZeroSlot();
  shortArrays.Phases.resize(10);
  // Crossed limits, missing arrays, a cleared slot and arrays of unequal length all give the title
  // alone.
  for (const ResponseSlot* slot : {&crossed, &empty, &cleared, &shortArrays}) {
    EXPECT_EQ(ResponseFileText(*slot), kTitle);
  }
}

TEST(SaveResponse, WritesTheTextAndReplacesAnExistingFileKeepingItsMode) {
  TempDir dir;
  const std::string path = dir.File("out.txt");
  const ResponseSlot slot = ZeroSlot();
  ASSERT_EQ(SaveResponse(slot, path), SaveStatus::Saved);
  EXPECT_EQ(ReadBytes(path), ResponseFileText(slot));

  WriteBytes(path, std::string(100000, 'o'));  // longer than the new text: nothing of it may remain
  chmod(path.c_str(), 0640);
  ASSERT_EQ(SaveResponse(slot, path), SaveStatus::Saved);
  EXPECT_EQ(ReadBytes(path), ResponseFileText(slot));
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // A single entry shows that saving left no second file beside the target.
  EXPECT_EQ(EntryCount(dir.path()), 1u);
}

TEST(SaveResponse, SymbolicLinkIsWrittenThroughAndKept) {
  TempDir dir;
  WriteBytes(dir.File("real.txt"), "old");
  std::filesystem::create_symlink(dir.File("real.txt"), dir.File("link.txt"));
  ASSERT_EQ(SaveResponse(ZeroSlot(), dir.File("link.txt")), SaveStatus::Saved);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.txt")));
  // The new text must arrive in the file the link points to, not in a file that takes the link's
  // place.
  EXPECT_EQ(ReadBytes(dir.File("real.txt")), ResponseFileText(ZeroSlot()));
}

TEST(SaveResponse, UncreatableTargetsAreCannotOpenAndTouchNothing) {
  TempDir dir;
  const std::string readOnly = dir.File("read-only.txt");
  WriteBytes(readOnly, "keep me");
  chmod(readOnly.c_str(), 0444);  // refused by its mode bits, also for root
  std::filesystem::create_directory(dir.File("folder"));
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"missing folder", dir.File("missing/out.txt")},
      {"read-only file", readOnly},
      {"a folder", dir.File("folder")},
      {"empty path", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveResponse(ZeroSlot(), c.path), SaveStatus::CannotOpen) << c.name;
  EXPECT_EQ(ReadBytes(readOnly), "keep me");
  // The read-only file and the folder are still the only entries, so no failed save created
  // anything.
  EXPECT_EQ(EntryCount(dir.path()), 2u);
}

// A writable file there is rewritten in place (see the save fault tests); these cannot be written.
TEST(SaveResponse, ReadOnlyFolderIsCannotOpen) {
  if (tonplot::testing::RunningAsRoot()) GTEST_SKIP() << "folder permissions do not bind root";
  TempDir dir;
  WriteBytes(dir.File("out.txt"), "keep me");
  chmod(dir.File("out.txt").c_str(), 0444);
  chmod(dir.path().c_str(), 0555);
  // Neither the existing read-only file nor a new one can be written, as a folder without write
  // permission takes no new entries.
  EXPECT_EQ(SaveResponse(ZeroSlot(), dir.File("out.txt")), SaveStatus::CannotOpen);
  EXPECT_EQ(SaveResponse(ZeroSlot(), dir.File("new.txt")), SaveStatus::CannotOpen);
  EXPECT_EQ(ReadBytes(dir.File("out.txt")), "keep me");
}

TEST(SaveResponse, FailingWritesAreReportedAndLeaveTheOldFileWhole) {
  TempDir dir;
  const std::string path = dir.File("out.txt");
  WriteBytes(path, "previous contents");
  // Declared outside the block so that the checks run after the size limit has ended with it.
  SaveStatus status;
  {
    FileSizeLimit full(4096);  // the text is about 24 kB
    status = SaveResponse(ZeroSlot(), path);
  }
  EXPECT_EQ(status, SaveStatus::WriteFailed);
  EXPECT_EQ(ReadBytes(path), "previous contents");
  EXPECT_EQ(EntryCount(dir.path()), 1u) << "temporary file left behind";
}

}  // namespace
}  // namespace tonplot
