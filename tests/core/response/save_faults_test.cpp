// Saving when the disk is full, the target is a device, or the process dies part way: an
// existing file is always either its old content or the complete new one.
#include <grp.h>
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
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/response/frequency_grid.h"
#include "core/response/recent_files.h"
#include "core/response/response_writer.h"
#include "support/child_process.h"
#include "support/file_fixtures.h"

namespace tonplot {
namespace {

using tonplot::testing::ReadBytes;
using tonplot::testing::TempDir;
using tonplot::testing::WriteBytes;

ResponseSlot FlatSlot(double level) {
  ResponseSlot slot;
  slot.Kind = kKindFrd;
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
enum ChildResult { kPassed = 0, kNoMount = 77, kNotWriteFailed = 10, kOldChanged, kStray, kSettingsChanged, kNotFull };

// Runs in a child with its own mount namespace, so the tiny file system vanishes with it.
int SaveOntoFullDisk(const std::string& mountPoint) {
  if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return kNoMount;
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return kNoMount;
  if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) return kNoMount;

  const std::string old = "previous contents\r\n";
  const std::string path = mountPoint + "/out.txt";
  WriteBytes(path, old);
  // In a user namespace without an ID mapping the new file system takes no files.
  if (ReadBytes(path) != old) return kNoMount;
  RecentFileList list;
  RecordRecentFile(list, "/old.frd", mountPoint);
  const std::string settings = ReadBytes(mountPoint + "/" + kSettingsFileName);
  // Fill every remaining block.
  std::FILE* filler = std::fopen((mountPoint + "/filler").c_str(), "wb");
  if (filler == nullptr) return kNotFull;
  const std::string block(4096, 'f');
  while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
  }
  std::fclose(filler);
  std::FILE* probe = std::fopen((mountPoint + "/probe").c_str(), "wb");
  const bool full =
      probe == nullptr || std::fwrite(block.data(), 1, block.size(), probe) != block.size() || std::fflush(probe) != 0;
  if (probe != nullptr) std::fclose(probe);
  unlink((mountPoint + "/probe").c_str());
  if (!full) return kNotFull;

  if (SaveResponse(FlatSlot(80), path) != SaveStatus::WriteFailed) return kNotWriteFailed;
  if (ReadBytes(path) != old) return kOldChanged;
  RecordRecentFile(list, "/new.frd", mountPoint);
  if (ReadBytes(mountPoint + "/" + kSettingsFileName) != settings) return kSettingsChanged;
  if (Strays(mountPoint, {"out.txt", "filler", kSettingsFileName}) != 0) return kStray;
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

// The two files the program writes, each saved into a folder with new content.
struct Saver {
  const char* what;
  std::string file;
  std::string text;  // what the file holds after the save
  std::function<void(const std::string& dir)> save;
};

std::vector<Saver> Savers() {
  const ResponseSlot slot = FlatSlot(80);
  RecentFileList recent;
  recent.entries = {"/new.frd"};
  return {
      {"response", "out.txt", ResponseFileText(slot),
       [slot](const std::string& dir) { EXPECT_EQ(SaveResponse(slot, dir + "/out.txt"), SaveStatus::Saved); }},
      {"settings file", kSettingsFileName, SettingsFileText(recent),
       [](const std::string& dir) {
         RecentFileList list;
         RecordRecentFile(list, "/new.frd", dir);
       }},
  };
}

// A process that has ended and been reaped, so its PID names no process.
pid_t DeadPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// A save may not know whether a file that looks like a temporary is a leftover or another
// process's save in progress (in another PID namespace, on another machine), nor whether the
// user named a file so: it leaves every other file alone and none of its own behind.
TEST(SaveFaults, ASaveLeavesEveryOtherFileInTheFolderAsItWas) {
  const pid_t dead = DeadPid();
  ASSERT_EQ(kill(dead, 0), -1);
  for (const Saver& saver : Savers()) {
    SCOPED_TRACE(saver.what);
    TempDir dir;
    const std::string stem = "." + saver.file + ".tmp";
    const std::vector<std::string> kept = {
        stem + std::to_string(dead) + "-3",      // looks left by a process that ended
        stem + std::to_string(getpid()) + "-0",  // looks like this process's own
        stem + "999999-1",                       // a PID this namespace does not have
        saver.file + ".tmp" + std::to_string(dead) + "-1",
    };
    WriteBytes(dir.File(saver.file), "old\r\n");
    for (const std::string& name : kept) WriteBytes(dir.File(name), "keep");

    saver.save(dir.path());
    EXPECT_EQ(ReadBytes(dir.File(saver.file)), saver.text);
    for (const std::string& name : kept) EXPECT_EQ(ReadBytes(dir.File(name)), "keep") << name;
    EXPECT_EQ(Strays(dir.path(), {}), static_cast<int>(kept.size()) + 1);
  }
}

TEST(SaveFaults, AFileWithFurtherHardLinksIsRewrittenForEveryName) {
  for (const Saver& saver : Savers()) {
    SCOPED_TRACE(saver.what);
    TempDir dir;
    const std::string path = dir.File(saver.file);
    WriteBytes(path, "old\r\n");
    ASSERT_EQ(link(path.c_str(), dir.File("other name").c_str()), 0);
    saver.save(dir.path());
    EXPECT_EQ(ReadBytes(path), saver.text);
    EXPECT_EQ(ReadBytes(dir.File("other name")), saver.text);
    EXPECT_EQ(Strays(dir.path(), {saver.file, "other name"}), 0);
  }
}

TEST(SaveFaults, AReplacedFileKeepsItsPermissionBits) {
  const mode_t oldMask = umask(022);
  for (const Saver& saver : Savers()) {
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0666}}) {
      SCOPED_TRACE(std::string(saver.what) + " mode " + std::to_string(mode));
      TempDir dir;
      const std::string path = dir.File(saver.file);
      WriteBytes(path, "old\r\n");
      ASSERT_EQ(chmod(path.c_str(), mode), 0);
      saver.save(dir.path());
      EXPECT_EQ(ReadBytes(path), saver.text);
      struct stat info {};
      ASSERT_EQ(stat(path.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, mode);
    }
  }
  umask(oldMask);
}

// Root may create files in any folder, so this only shows the fault as an ordinary user.
TEST(SaveFaults, AWritableFileInAFolderThatCannotBeWrittenIsRewrittenInPlace) {
  if (tonplot::testing::RunningAsRoot()) GTEST_SKIP() << "root writes into any folder";
  for (const Saver& saver : Savers()) {
    SCOPED_TRACE(saver.what);
    TempDir dir;
    const std::string path = dir.File(saver.file);
    WriteBytes(path, "old\r\n");
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    saver.save(dir.path());
    EXPECT_EQ(ReadBytes(path), saver.text);
    EXPECT_EQ(Strays(dir.path(), {saver.file}), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  }
}

// In a child that gives up root for the ordinary user kSaver: saves the response through the
// link `path`, or records a recent file in `folder`. 0 when saved, 1 when refused.
constexpr uid_t kSaver = 4001, kOther = 4200;
enum class Writer { Response, RecentFiles };

int SaveAsTheSaver(Writer writer, const std::string& path, const std::string& folder) {
  const gid_t group = kSaver;
  if (setgroups(1, &group) != 0 || setgid(kSaver) != 0 || setuid(kSaver) != 0) return kNoMount;
  if (writer == Writer::RecentFiles) {
    RecentFileList list;
    RecordRecentFile(list, "/new.frd", folder);
    return 0;
  }
  const SaveStatus status = SaveResponse(FlatSlot(80), path);
  return status == SaveStatus::Saved ? 0 : status == SaveStatus::CannotOpen ? 1 : 2;
}

// A link in a sticky folder that anyone may write (/tmp) is followed as the kernel does with
// fs.protected_symlinks on, even where the setting is off: only when it belongs to the saver
// or to the folder's owner. A link planted there by another user never leads a save (of the
// window, the renderer or the recent-file list) to the file it names.
TEST(SaveFaults, ALinkInAStickyFolderIsFollowedOnlyWhereTheKernelWould) {
  if (!tonplot::testing::RunningAsRoot()) GTEST_SKIP() << "only root can plant another user's link";
  const struct {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner, linkOwner;
    bool toFolder;  // the link names the target's folder rather than the target
    bool followed;
  } cases[] = {
      {"another user's link in a sticky world-writable folder", 01777, 0, kOther, false, false},
      {"another user's link to a folder there", 01777, 0, kOther, true, false},
      {"the saver's own link there", 01777, 0, kSaver, false, true},
      {"the folder owner's link there", 01777, kOther, kOther, false, true},
      {"root's link in root's sticky folder", 01777, 0, 0, false, true},
      {"another user's link in a folder that is not sticky", 00777, 0, kOther, false, true},
      {"another user's link in a sticky folder only its owner writes", 01755, 0, kOther, false, true},
  };
  for (const Writer writer : {Writer::Response, Writer::RecentFiles}) {
    const std::string file = writer == Writer::Response ? "out.txt" : kSettingsFileName;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (writer == Writer::Response ? ", response" : ", recent-file list"));
      TempDir dir;
      ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
      // The saver's own folder and file, which the link leads to.
      const std::string home = dir.File("home"), target = home + "/" + file;
      ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
      WriteBytes(target, "old\r\n");
      ASSERT_EQ(chown(home.c_str(), kSaver, kSaver), 0);
      ASSERT_EQ(chown(target.c_str(), kSaver, kSaver), 0);
      const std::string shared = dir.File("shared");
      ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
      ASSERT_EQ(chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
      ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
      const std::string link = shared + "/" + (c.toFolder ? "home" : file);
      ASSERT_EQ(symlink(c.toFolder ? home.c_str() : target.c_str(), link.c_str()), 0);
      ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
      const std::string path = c.toFolder ? link + "/" + file : link;
      const std::string folder = c.toFolder ? link : shared;

      const int result = tonplot::testing::RunForked([&] { return SaveAsTheSaver(writer, path, folder); });
      ASSERT_NE(result, kNoMount) << "could not become the saver";
      RecentFileList recorded;
      recorded.entries = {"/new.frd"};
      const std::string text = writer == Writer::Response ? ResponseFileText(FlatSlot(80)) : SettingsFileText(recorded);
      // The recent-file list fails silently; the response's refusal is the usual message.
      if (writer == Writer::Response) {
        EXPECT_EQ(result, c.followed ? 0 : 1) << "0: saved, 1: cannot open, 2: write failed";
      }
      EXPECT_EQ(ReadBytes(target), c.followed ? text : "old\r\n");
      EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link was replaced";
      EXPECT_EQ(Strays(shared, {c.toFolder ? "home" : file}), 0);
    }
  }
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
