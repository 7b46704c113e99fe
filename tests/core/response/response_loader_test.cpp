/*
 * Loads real and made-up measurement files into numbered slots and checks what each outcome leaves
 * in the slot, in the returned message and in the recent-file list. Each loading test builds its
 * own Fixture, passes the state and recorder to LoadResponse, then reads the state and list back.
 * Failures fall into two groups: a file that cannot be opened leaves loaded data alone, while one
 * that fails during reading empties the slot. The last test covers FileNameOf on its own, without
 * a fixture.
 */
#include "core/response/response_loader.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/response/frequency_grid.h"
#include "core/response/recent_files.h"
#include "core/response/response_reader.h"
#include "support/file_fixtures.h"

namespace tonplot {
namespace {

using testing::TempDir;
using testing::WriteBytes;

// The macro must expand to a string literal, since the path is joined to it by literal
// concatenation.
const std::string kFrd = TONPLOT_TEST_DATA "/real/F144OB.frd";
const std::string kZma = TONPLOT_TEST_DATA "/real/F144W.zma";

// A state whose recent-file list is kept in a temporary folder.
struct Fixture {
  TempDir dir;
  SlotModel state;
  RecentFileList recent;
  // Members are initialized in declaration order, so this has to stay below dir and recent, which
  // its initializer uses.
  RecordLoadedPath record = RecentFileRecorder(recent, dir.path());
};

TEST(LoadResponse, LoadsFilesIntoTheirSlots) {
  struct Case {
    int slot;
    std::string path;
    char kind;
    double peakAbout;
  };
  const Case cases[] = {{1, kFrd, kKindFrd, 4.0}, {6, kZma, kKindZma, 188.0}};
  std::vector<double> grid;
  const double ratio = BuildFrequencyGrid(grid);
  for (const Case& c : cases) {
    // A fresh fixture for each case keeps the recent list and settings file of one load from
    // satisfying the checks of the next.
    Fixture fx;
    const LoadOutcome out = LoadResponse(fx.state, c.slot, c.path, fx.record);
    const ResponseSlot& slot = fx.state.Slots[static_cast<std::size_t>(c.slot)];
    EXPECT_EQ(out.status, LoadStatus::Loaded) << c.path;
    EXPECT_EQ(out.message, "");
    EXPECT_EQ(slot.Kind, c.kind);
    EXPECT_EQ(slot.Loaded, 1);
    EXPECT_EQ(slot.Freqs, grid);
    EXPECT_EQ(fx.state.GridRatio, ratio);
    ASSERT_EQ(slot.Magnitudes.size(), 1000u);
    ASSERT_EQ(slot.Phases.size(), 1000u);
    // The stored peak must be the exact maximum of the resampled levels, while the next check only
    // places it within 5 of the file's rough peak.
    EXPECT_EQ(slot.Peak, *std::max_element(slot.Magnitudes.begin(), slot.Magnitudes.end()));
    EXPECT_NEAR(slot.Peak, c.peakAbout, 5.0);
    ASSERT_FALSE(fx.recent.entries.empty());
    EXPECT_EQ(fx.recent.entries.front(), c.path);
    EXPECT_TRUE(std::filesystem::exists(fx.dir.File(kSettingsFileName)));
  }
}

TEST(LoadResponse, ReloadKeepsColoursSmoothingAndEditingButResetsTheRest) {
  Fixture fx;
  ASSERT_EQ(LoadResponse(fx.state, 2, kFrd, fx.record).status, LoadStatus::Loaded);
  // The reference is taken once and read again after the second load, so loading has to update the
  // slot in place.
  ResponseSlot& slot = fx.state.Slots[2];
  // Every value set here differs from what a load gives, so both a setting that is wrongly reset
  // and one that is wrongly kept show up below.
  slot.MagColor = 0x123456;
  slot.PhaseColor = 0x654321;
  slot.SmoothingIndex = 4;
  slot.EditMag = 1;
  slot.EditPhase = 1;
  slot.OffsetDb = 7.5;
  slot.Fmin = 100;
  slot.Fmax = 1000;
  slot.MagHidden = 1;
  slot.PhaseHidden = 1;

  ASSERT_EQ(LoadResponse(fx.state, 2, kZma, fx.record).status, LoadStatus::Loaded);
  EXPECT_EQ(slot.Kind, kKindFrd);  // the slot decides the kind, not the file
  EXPECT_EQ(slot.MagColor, 0x123456u);
  EXPECT_EQ(slot.PhaseColor, 0x654321u);
  EXPECT_EQ(slot.SmoothingIndex, 4);
  EXPECT_EQ(slot.EditMag, 1);
  EXPECT_EQ(slot.EditPhase, 1);
  EXPECT_EQ(slot.OffsetDb, 0.0);
  EXPECT_EQ(slot.Fmin, 20.0);
  EXPECT_EQ(slot.Fmax, 20000.0);
  EXPECT_EQ(slot.MagHidden, 0);
  EXPECT_EQ(slot.PhaseHidden, 0);
  EXPECT_NEAR(slot.Peak, 188.0, 5.0);
  // The newest path comes first.
  EXPECT_EQ(fx.recent.entries, (std::vector<std::string>{kZma, kFrd}));
}

TEST(LoadResponse, LineErrorEmptiesTheSlotAndStillRecordsThePath) {
  Fixture fx;
  ASSERT_EQ(LoadResponse(fx.state, 0, kFrd, fx.record).status, LoadStatus::Loaded);
  const std::string bad = fx.dir.File("bad.frd");
  WriteBytes(bad, "Freq dB deg\n20 -3 10\n\n20,5 -3 10\n1000 0 0\n");
  const LoadOutcome out = LoadResponse(fx.state, 0, bad, fx.record);
  EXPECT_EQ(out.status, LoadStatus::LineError);
  EXPECT_EQ(out.errorLine, 3);
  EXPECT_EQ(out.message, LineErrorMessage(3));
  const ResponseSlot& slot = fx.state.Slots[0];
  EXPECT_EQ(slot.Loaded, 0);
  EXPECT_TRUE(slot.Freqs.empty());
  EXPECT_TRUE(slot.Magnitudes.empty());
  EXPECT_TRUE(slot.Phases.empty());
  // The path is recorded although the load failed, ahead of the file loaded before it.
  EXPECT_EQ(fx.recent.entries.front(), bad);
}

TEST(LoadResponse, UnopenableFileLeavesTheSlotAsItWas) {
  Fixture fx;
  ASSERT_EQ(LoadResponse(fx.state, 5, kZma, fx.record).status, LoadStatus::Loaded);
  // A copy, not a reference, so that it still holds the old curve if a failed load changes the
  // slot.
  const ResponseSlot before = fx.state.Slots[5];
  const std::vector<std::string> recent = fx.recent.entries;
  // A folder, a missing path and a device that can be opened but yields zero bytes without end.
  // The device has to be refused for what it is, because reading it to the end would not finish.
  for (const std::string& path : {fx.dir.path(), fx.dir.File("missing.zma"), std::string("/dev/zero")}) {
    const LoadOutcome out = LoadResponse(fx.state, 5, path, fx.record);
    EXPECT_EQ(out.status, LoadStatus::CannotOpen) << path;
    EXPECT_EQ(out.message, kMsgCannotOpenFile.russian) << path;
    const ResponseSlot& slot = fx.state.Slots[5];
    EXPECT_EQ(slot.Loaded, 1) << path;
    EXPECT_EQ(slot.Magnitudes, before.Magnitudes) << path;
    EXPECT_EQ(slot.Fmin, before.Fmin) << path;
    EXPECT_EQ(fx.recent.entries, recent) << path;
  }
  // An empty slot only gets its kind written.
  EXPECT_EQ(LoadResponse(fx.state, 3, fx.dir.File("missing.frd"), fx.record).status, LoadStatus::CannotOpen);
  EXPECT_EQ(fx.state.Slots[3].Kind, kKindFrd);
  EXPECT_EQ(fx.state.Slots[3].Loaded, 0);
}

TEST(LoadResponse, ReadErrorPartWayKeepsNoTruncatedCurve) {
  // A regular file whose first read fails with EIO.
  Fixture fx;
  ASSERT_EQ(LoadResponse(fx.state, 0, kFrd, fx.record).status, LoadStatus::Loaded);
  // Offset 0 of this Linux file stands for address 0 of the process, which is normally unmapped,
  // so the open succeeds and the read fails. Unlike a refused open, this empties the slot that was
  // loaded before, though the status and message are the same.
  const LoadOutcome out = LoadResponse(fx.state, 0, "/proc/self/mem", fx.record);
  EXPECT_EQ(out.status, LoadStatus::CannotOpen);
  EXPECT_EQ(out.message, kMsgCannotOpenFile.russian);
  EXPECT_EQ(fx.state.Slots[0].Loaded, 0);
  EXPECT_TRUE(fx.state.Slots[0].Magnitudes.empty());
}

TEST(FileNameOf, TakesTheTextAfterTheLastSlash) {
  struct Case {
    const char* path;
    const char* name;
  };
  // Only the forward slash separates: a path ending in one gives an empty name, and a path with
  // backslashes comes back whole. Cyrillic names are not cut, since no byte of a multi-byte UTF-8
  // character equals a slash.
  const Case cases[] = {
      {"/home/user/woofer.frd", "woofer.frd"},
      {"woofer.frd", "woofer.frd"},
      {"/замеры/ВЧ 1 м.frd", "ВЧ 1 м.frd"},
      {"/data/", ""},
      {"C:\\data\\tweeter.zma", "C:\\data\\tweeter.zma"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
}

}  // namespace
}  // namespace tonplot
