// Loads of malformed, hostile and unusual files: each ends in a slot holding finite values or in
// the exact message, and a file that cannot be opened leaves the slot's earlier response intact.
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/response/frequency_grid.h"
#include "core/response/recent_files.h"
#include "core/response/response_loader.h"
#include "support/file_fixtures.h"

namespace tonplot {
namespace {

using testing::TempDir;

// The expected texts below are the Russian ones, which messages_test.cpp gets with the locale
// variables unset, C or Russian.
const std::string kBad = std::string(TONPLOT_TEST_DATA) + "/bad/";
const std::string kReal = std::string(TONPLOT_TEST_DATA) + "/real/";
const char* const kCannotOpen = "Не удается открыть файл";

// Builds the whole expected text, the 37 blanks of the second row included, because Run compares
// messages character for character. The number is the loader's own count, in which the header line
// is not counted.
std::string LineError(int line) {
  return "Ошибка в " + std::to_string(line) + "-й строке\n" + std::string(37, ' ') + "Файл имеет некорректный формат";
}

enum class Expect { Loaded, LineError, NoPoints, CannotOpen };

// One load and what it must leave behind. Rows are aggregate-initialised in field order, so a row
// for a file that cannot be opened may stop after expect, while a row that loads must write a 0
// for line before it can give the magnitudes and the phase.
struct Case {
  std::string what;
  std::string path;
  int slot = 0;
  Expect expect = Expect::Loaded;
  int line = 0;       // for a line error
  double mag0 = 0.0;  // for a load: magnitude at 5 Hz and at 50 kHz, phase at 5 Hz
  double magLast = 0.0;
  double phase0 = 0.0;
};

// Checks what must hold for a loaded slot whatever the file was. The ASSERTs leave only this
// helper, so Run still goes on to its own value checks. The three sizes are settled before the
// loop, which indexes all three arrays with one counter.
void ExpectSoundSlot(const ResponseSlot& slot, const std::string& what) {
  ASSERT_EQ(slot.Loaded, 1) << what;
  ASSERT_EQ(slot.Freqs.size(), static_cast<std::size_t>(kGridPoints)) << what;
  ASSERT_EQ(slot.Magnitudes.size(), slot.Freqs.size()) << what;
  ASSERT_EQ(slot.Phases.size(), slot.Freqs.size()) << what;
  // The peak search starts at 0 for impedance and at -100 otherwise, and the loader must agree. A
  // file running from -150 to -120 therefore keeps a peak of -100, and impedances from -5 to -1
  // keep a peak of 0.
  double peak = slot.Kind == kKindZma ? 0.0 : -100.0;
  for (std::size_t i = 0; i < slot.Freqs.size(); ++i) {
    ASSERT_TRUE(std::isfinite(slot.Freqs[i]) && std::isfinite(slot.Magnitudes[i]) && std::isfinite(slot.Phases[i]))
        << what << " at grid index " << i;
    peak = std::max(peak, slot.Magnitudes[i]);
  }
  // Exact equality is right here: the expected peak is either the start value or one of the stored
  // magnitudes, with no arithmetic in between.
  EXPECT_EQ(slot.Peak, peak) << what;
}

class BadInput : public ::testing::Test {
 protected:
  // Loads a real response, then the case's file into the same slot, and compares status, message,
  // slot and recent list with the row. It returns void so that the ASSERTs can be used; a fatal
  // failure ends this case, and the caller goes on with the next.
  void Run(const Case& c) {
    SCOPED_TRACE(c.what);
    // Each case starts from a slot that holds a real response, which must survive a file
    // that cannot be opened.
    const std::string real = kReal + (KindOfSlot(c.slot) == kKindZma ? "F144W.zma" : "F144OB.frd");
    // The recorder is passed here too, so this load also enters the recent list.
    ASSERT_EQ(LoadResponse(state_, c.slot, real, record_).status, LoadStatus::Loaded);
    // Drops the entry of the real file, so that the count checked at the end comes from the case's
    // load alone.
    recent_.entries.clear();
    // Must be a copy: a reference would show the slot after the second load, and the comparison
    // for files that cannot be opened would compare the slot with itself.
    const ResponseSlot before = state_.Slots[static_cast<std::size_t>(c.slot)];
    const LoadOutcome out = LoadResponse(state_, c.slot, c.path, record_);
    const ResponseSlot& slot = state_.Slots[static_cast<std::size_t>(c.slot)];
    switch (c.expect) {
      case Expect::Loaded:
        ASSERT_EQ(out.status, LoadStatus::Loaded) << out.message;
        EXPECT_TRUE(out.message.empty());
        ExpectSoundSlot(slot, c.what);
        EXPECT_DOUBLE_EQ(slot.Magnitudes.front(), c.mag0);
        EXPECT_DOUBLE_EQ(slot.Magnitudes.back(), c.magLast);
        EXPECT_DOUBLE_EQ(slot.Phases.front(), c.phase0);
        break;
      case Expect::LineError:
        ASSERT_EQ(out.status, LoadStatus::LineError);
        EXPECT_EQ(out.errorLine, c.line);
        EXPECT_EQ(out.message, LineError(c.line));
        // Unlike a file that cannot be opened, a file with a bad line costs the slot its earlier
        // response: it ends unloaded with all three arrays empty.
        EXPECT_EQ(slot.Loaded, 0);
        EXPECT_TRUE(slot.Freqs.empty() && slot.Magnitudes.empty() && slot.Phases.empty());
        break;
      case Expect::NoPoints:
        ASSERT_EQ(out.status, LoadStatus::NoPoints);
        EXPECT_EQ(out.message,
                  "В файле нет ни одной точки\n" + std::string(37, ' ') + "Файл имеет некорректный формат");
        EXPECT_EQ(slot.Loaded, 0);
        EXPECT_TRUE(slot.Freqs.empty() && slot.Magnitudes.empty() && slot.Phases.empty());
        break;
      case Expect::CannotOpen:
        ASSERT_EQ(out.status, LoadStatus::CannotOpen);
        EXPECT_EQ(out.message, kCannotOpen);
        // The slot still holds the real response loaded at the start, so its arrays, lower limit
        // and peak must equal the copy.
        EXPECT_EQ(slot.Loaded, 1);
        EXPECT_EQ(slot.Magnitudes, before.Magnitudes);
        EXPECT_EQ(slot.Phases, before.Phases);
        EXPECT_EQ(slot.Fmin, before.Fmin);
        EXPECT_EQ(slot.Peak, before.Peak);
        break;
    }
    // An opened file is listed even when its points then fail; an unopened one is not.
    const bool listed = c.expect != Expect::CannotOpen;
    // Fatal on a mismatch, because front() on an empty list would be undefined.
    ASSERT_EQ(recent_.entries.size(), listed ? 1u : 0u);
    if (listed) {
      EXPECT_EQ(recent_.entries.front(), c.path);
    }
    recent_.entries.clear();
  }

  TempDir settingsDir_;
  TempDir files_;
  SlotModel state_;
  RecentFileList recent_;
  // Must stay below recent_ and settingsDir_: members are initialised in declaration order, and
  // this initialiser uses both.
  RecordLoadedPath record_ = RecentFileRecorder(recent_, settingsDir_.path());
};

TEST_F(BadInput, EachFileLoadsSoundlyOrGetsItsMessage) {
  // For a load the numbers after the 0 are the first magnitude, the last magnitude and the first
  // phase. A file with one usable point fills the whole grid with it, so both magnitudes are
  // equal, as in 80, 80, -10.
  const Case cases[] = {
      {"empty file", kBad + "empty.frd", 0, Expect::NoPoints},
      {"header only", kBad + "header_only.frd", 0, Expect::NoPoints},
      {"binary junk around one point", kBad + "binary_junk.frd", 0, Expect::Loaded, 0, 80, 80, -10},
      {"NUL bytes around one point", kBad + "nul_bytes.frd", 0, Expect::Loaded, 0, 80, 80, -10},
      // Every character of UTF-16 text is followed by a NUL, so "20" reads as 2 and 0.
      {"UTF-16 with a byte-order mark", kBad + "utf16_bom.frd", 0, Expect::LineError, 1},
      {"UTF-8 byte-order mark on the header", kBad + "utf8_bom.frd", 0, Expect::Loaded, 0, 80, 70, 0},
      // 996 zeros then 1000: the 511-character line limit splits it into 0 and 1000.
      {"1000-digit number", kBad + "long_number.frd", 0, Expect::Loaded, 0, 80, 80, -10},
      {"1000 nines", kBad + "huge_number.frd", 0, Expect::LineError, 2},
      {"1e999", kBad + "overflow_positive.frd", 0, Expect::LineError, 2},
      {"-1e999", kBad + "overflow_negative.frd", 0, Expect::LineError, 2},
      {"1e-999 reads as 0", kBad + "underflow.frd", 0, Expect::Loaded, 0, 0, 0, 0},
      {"the words nan and inf are separators", kBad + "nan_inf_words.frd", 0, Expect::Loaded, 0, 80, 70, 0},
      {"zero and negative frequencies", kBad + "zero_negative_freq.frd", 0, Expect::Loaded, 0, 60, 60, 0},
      {"repeated frequency on a grid point", kBad + "repeated_freq.frd", 0, Expect::Loaded, 0, 70, 70, 10},
      {"a single point", kBad + "single_point.frd", 0, Expect::Loaded, 0, 80, 80, 30},
      {"all points below 5 Hz", kBad + "below_grid.frd", 0, Expect::Loaded, 0, 60, 60, 10},
      {"all points above 50 kHz", kBad + "above_grid.frd", 0, Expect::Loaded, 0, 80, 80, 0},
      {"magnitudes below the peak's start", kBad + "all_below_peak_start.frd", 0, Expect::Loaded, 0, -150, -120, 0},
      {"negative impedance in a ZMA slot", kBad + "negative_ohm.zma", 4, Expect::Loaded, 0, -5, -1, 0},
      {"four numbers on a line", kBad + "four_numbers.frd", 0, Expect::LineError, 2},
      {"decimal comma", kBad + "decimal_comma.frd", 0, Expect::LineError, 2},
      {"0x1A ends the text", kBad + "eof_mark.frd", 0, Expect::Loaded, 0, 80, 80, 0},
      // Without line feeds everything after the 49-character header is one line of many numbers.
      {"old Mac line ends", kBad + "old_mac_lines.frd", 0, Expect::LineError, 1},
      {"missing file", kBad + "no-such-file.frd", 0, Expect::CannotOpen},
      {"empty path", "", 0, Expect::CannotOpen},
      {"a directory", kBad, 0, Expect::CannotOpen},
      {"/dev/zero", "/dev/zero", 0, Expect::CannotOpen},
      {"/dev/urandom", "/dev/urandom", 0, Expect::CannotOpen},
      {"/dev/null", "/dev/null", 0, Expect::CannotOpen},
  };
  for (const Case& c : cases) Run(c);
}

TEST_F(BadInput, TenMegabyteLines) {
  const std::string letters = files_.File("letters.frd");
  // The line holds 10 * 1048576 letters and no number. The expected 80, 80, -10 shows that it adds
  // no point and does not stop the reader from reaching the line after it.
  testing::WriteBytes(letters, "Freq dB Phase\n" + std::string(10 << 20, 'x') + "\n1000 80 -10\n");
  // 20520 pieces of 511 blanks, then the line that holds four numbers.
  const std::string blanks = files_.File("blanks.frd");
  testing::WriteBytes(blanks, "Freq dB Phase\n" + std::string(20520 * 511, ' ') + "1 2 3 4\n");
  Run({"10 MB of letters", letters, 0, Expect::Loaded, 0, 80, 80, -10});
  Run({"10 MB of blanks", blanks, 0, Expect::LineError, 20521});
}

TEST_F(BadInput, NamesAreNeverFormats) {
  const std::string points = "Freq dB Phase\n1000 80 -10\n";
  // Used as a printf format, this name would make the call fetch arguments that were never passed,
  // and %n would write through one of them.
  const std::string percent = files_.File("%s%n%x%d.frd");
  const std::string cyrillic = files_.File("Измерение №1.frd");
  testing::WriteBytes(percent, points);
  testing::WriteBytes(cyrillic, points);
  Run({"%s%n in the name", percent, 0, Expect::Loaded, 0, 80, 80, -10});
  EXPECT_EQ(FileNameOf(percent), "%s%n%x%d.frd");
  // Slot 4 takes impedance, yet the name ends in .frd: the load follows the slot it is given and
  // not the extension.
  Run({"Cyrillic name", cyrillic, 4, Expect::Loaded, 0, 80, 80, -10});
  EXPECT_EQ(FileNameOf(cyrillic), "Измерение №1.frd");
  Run({"missing %s%n name", files_.File("%s%n-missing.frd"), 0, Expect::CannotOpen});
}

TEST_F(BadInput, AFifoIsRefusedWithoutWaitingForAWriter) {
  const std::string fifo = files_.File("pipe.frd");
  // Fatal on failure, since a path that was never created would also give CannotOpen and the test
  // would pass without a FIFO.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for reading blocks until a writer appears, so a hang here is the fault.
  Run({"FIFO", fifo, 0, Expect::CannotOpen});
}

TEST_F(BadInput, AnUnreadableFileIsRefused) {
  if (testing::RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root from reading";
  const std::string locked = files_.File("locked.frd");
  testing::WriteBytes(locked, "Freq dB Phase\n1000 80 -10\n");
  // Takes away every permission bit, the owner's included. If this failed, the file would be an
  // ordinary good one and would load.
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  Run({"no read permission", locked, 0, Expect::CannotOpen});
}

}  // namespace
}  // namespace tonplot
