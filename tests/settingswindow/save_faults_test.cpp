// Saving when the disk is full, the target is a device, or the process dies part way: an
// existing file is always either its old content or the complete new one.
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/recent_files.h"
#include "response/frequency_grid.h"
#include "settingswindow/response_writer.h"
#include "support/file_fixtures.h"

namespace tonplot {
namespace {

using tonplot::testing::ReadBytes;
using tonplot::testing::TempDir;
using tonplot::testing::WriteBytes;

ResponseSlot FlatSlot(double level) {
  ResponseSlot slot;
  slot.Kind = KindFrd;
  slot.Loaded = 1;
  slot.Fmin = 5.0;
  slot.Fmax = 50000.0;
  BuildFrequencyGrid(slot.Freqs);
  slot.Magnitudes.assign(slot.Freqs.size(), level);
  slot.Phases.assign(slot.Freqs.size(), -level);
  return slot;
}

// Files in the folder other than the named ones: temporary files a replace left behind.
int Strays(const std::string& dir, std::initializer_list<std::string> known) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (std::find(known.begin(), known.end(), name) == known.end()) ++n;
  }
  return n;
}

TEST(SaveFaults, ALinkToDevFullIsRefusedAndKept) {
  TempDir dir;
  const std::string link = dir.File("out.txt");
  std::filesystem::create_symlink("/dev/full", link);
  EXPECT_EQ(SaveResponse(FlatSlot(80), link), SaveStatus::CannotOpen);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(std::filesystem::read_symlink(link), "/dev/full");
  EXPECT_EQ(Strays(dir.path(), {"out.txt"}), 0);
}

// Exit codes of the child that saves onto a full file system.
enum ChildResult { kPassed = 0, kNoMount = 77, kNotWriteFailed = 10, kOldChanged, kStray, kSettingsChanged,
                   kNotFull };

// Runs in a child with its own mount namespace, so the tiny file system vanishes with it.
int SaveOntoFullDisk(const std::string& mountPoint) {
  if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return kNoMount;
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return kNoMount;
  if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) return kNoMount;

  const std::string old = "previous contents\r\n";
  const std::string path = mountPoint + "/out.txt";
  WriteBytes(path, old);
  RecentFileList list;
  RecordRecentFile(list, "/old.frd", mountPoint);
  const std::string settings = ReadBytes(mountPoint + "/" + SettingsFileName);
  // Fill every remaining block.
  std::FILE* filler = std::fopen((mountPoint + "/filler").c_str(), "wb");
  if (filler == nullptr) return kNotFull;
  const std::string block(4096, 'f');
  while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
  }
  std::fclose(filler);
  std::FILE* probe = std::fopen((mountPoint + "/probe").c_str(), "wb");
  const bool full = probe == nullptr || std::fwrite(block.data(), 1, block.size(), probe) != block.size() ||
                    std::fflush(probe) != 0;
  if (probe != nullptr) std::fclose(probe);
  unlink((mountPoint + "/probe").c_str());
  if (!full) return kNotFull;

  if (SaveResponse(FlatSlot(80), path) != SaveStatus::WriteFailed) return kNotWriteFailed;
  if (ReadBytes(path) != old) return kOldChanged;
  RecordRecentFile(list, "/new.frd", mountPoint);
  if (ReadBytes(mountPoint + "/" + SettingsFileName) != settings) return kSettingsChanged;
  if (Strays(mountPoint, {"out.txt", "filler", SettingsFileName}) != 0) return kStray;
  return kPassed;
}

TEST(SaveFaults, AFullDiskIsReportedAndKeepsTheOldFileAndSettings) {
  TempDir dir;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(SaveOntoFullDisk(dir.path()));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoMount) GTEST_SKIP() << "no private tmpfs mount possible here";
  EXPECT_EQ(WEXITSTATUS(status), kPassed)
      << "10: save not reported as failed, 11: old file changed, 12: temporary file left, "
         "13: settings file changed, 14: disk did not fill";
}

TEST(SaveFaults, KilledWhileSavingLeavesTheOldOrTheNewFileWhole) {
  TempDir dir;
  const std::string path = dir.File("out.txt");
  const ResponseSlot a = FlatSlot(80), b = FlatSlot(-12.5);
  const std::string textA = ResponseFileText(a), textB = ResponseFileText(b);
  ASSERT_NE(textA, textB);
  WriteBytes(path, textA);

  std::mt19937 random(7);
  int roundsThatSaved = 0;
  for (int round = 0; round < 6; ++round) {
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (unsigned i = 0;; ++i) (void)SaveResponse(i % 2 == 0 ? b : a, path);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 200));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::string now = ReadBytes(path);
    EXPECT_TRUE(now == textA || now == textB) << "round " << round << ": " << now.size() << " bytes";
    // Every finished save renames a new file over the old one.
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    if (after.st_ino != before.st_ino) ++roundsThatSaved;
    // A kill mid-write may leave at most the one temporary file it was writing.
    EXPECT_LE(Strays(dir.path(), {"out.txt"}), 1) << "round " << round;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      if (e.path().filename() != "out.txt") std::filesystem::remove(e.path());
    }
  }
  // Otherwise no child ever got as far as finishing a save and the test proved nothing.
  EXPECT_GT(roundsThatSaved, 0);
}

}  // namespace
}  // namespace tonplot
