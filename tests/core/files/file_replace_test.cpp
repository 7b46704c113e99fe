// Replacing a file: failures that leave the old bytes, the owner and attributes it keeps, and
// paths as long as the system allows.
#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/file_replace.h"
#include "core/files/in_place_rewrite.h"
#include "core/files/temporary_file.h"
#include "core/files/unique_fd.h"
#include "support/child_process.h"
#include "support/file_fixtures.h"
#include "support/syscall_faults.h"

namespace tonplot {
namespace {

using testing::EntryCount;
using testing::ReadBytes;
using testing::RunForked;
using testing::RunningAsRoot;
using testing::SyscallFaults;
using testing::TempDir;
using testing::WriteBytes;

// Bytes that differ from position to position, so a partly written file never equals another.
std::string Pattern(std::size_t size, char seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + static_cast<char>(i % 61));
  return bytes;
}

ino_t Inode(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Exit codes of the children below.
enum Outcome { kPassed = 0, kNotReported = 10, kFirstNameChanged, kSecondNameChanged, kNotFull, kSkip = 77 };

void SetFileSizeLimit(rlim_t bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

// Fills the file system of `folder` until a further block no longer fits.
bool FillFileSystem(const std::string& folder) {
  std::FILE* filler = std::fopen((folder + "/filler").c_str(), "wb");
  if (filler == nullptr) return false;
  const std::string block(4096, 'f');
  while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
  }
  std::fclose(filler);
  std::FILE* probe = std::fopen((folder + "/probe").c_str(), "wb");
  const bool full =
      probe == nullptr || std::fwrite(block.data(), 1, block.size(), probe) != block.size() || std::fflush(probe) != 0;
  if (probe != nullptr) std::fclose(probe);
  unlink((folder + "/probe").c_str());
  return full;
}

// How a save is made to fail: a file-size limit (with SIGXFSZ ignored, or left to end the
// process), or a full file system.
enum class Failure { SizeLimitSignalIgnored, SizeLimitSignalDefault, FullDisk };

// In a child: saves 40,000 bytes over a 9,780-byte file with a second name, which must fail
// and leave the old bytes under both names.
int FailingSaveOverAHardLink(Failure failure, const std::string& folder) {
  if (failure == Failure::FullDisk) {
    if ((unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ||
        mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
      return kSkip;
    }
  }
  const std::string path = folder + "/data.frd", other = folder + "/other name.frd";
  const std::string old = Pattern(9780, 'a');
  WriteBytes(path, old);
  if (link(path.c_str(), other.c_str()) != 0) return kSkip;
  if (failure == Failure::FullDisk && !FillFileSystem(folder)) return kNotFull;
  if (failure == Failure::SizeLimitSignalIgnored) std::signal(SIGXFSZ, SIG_IGN);
  if (failure != Failure::FullDisk) SetFileSizeLimit(16384);

  if (ReplaceFileContents(path, Pattern(40000, 'A')) != ReplaceStatus::WriteFailed) return kNotReported;
  if (ReadBytes(path) != old) return kFirstNameChanged;
  if (ReadBytes(other) != old) return kSecondNameChanged;
  return kPassed;
}

TEST(FileReplace, AFailedSaveOverAHardLinkedFileKeepsTheOldBytesUnderEveryName) {
  const struct {
    const char* name;
    Failure failure;
  } cases[] = {
      {"file size limit, SIGXFSZ ignored", Failure::SizeLimitSignalIgnored},
      {"file size limit, SIGXFSZ left to end the process", Failure::SizeLimitSignalDefault},
      {"full disk", Failure::FullDisk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const int result = RunForked([&] { return FailingSaveOverAHardLink(c.failure, dir.path()); });
    if (result == kSkip) {
      std::printf("[  SKIPPED ] %s: no private tmpfs mount possible here\n", c.name);
      continue;
    }
    EXPECT_EQ(result, kPassed) << "10: not reported as failed, 11/12: the first/second name changed, "
                                  "13: the disk did not fill, 128+N: ended by signal N";
  }
}

// The rewrite itself, past any check beforehand: a write that stops part way is undone.
TEST(FileReplace, ARewriteThatFailsPartWayPutsTheOldBytesBack) {
  const struct {
    const char* name;
    std::size_t oldSize, newSize;
    rlim_t limit;  // where writes begin to fail
  } cases[] = {
      {"growing past the limit", 9780, 40000, 16384},
      {"an empty file", 0, 40000, 16384},
      {"growing from just below the limit", 16000, 20000, 16384},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("data.frd"), old = Pattern(c.oldSize, 'a');
    WriteBytes(path, old);
    const int result = RunForked([&] {
      std::signal(SIGXFSZ, SIG_IGN);
      const UniqueFd fd(open(path.c_str(), O_RDWR | O_CLOEXEC));
      SetFileSizeLimit(c.limit);
      return RewriteInPlace(fd.get(), Pattern(c.newSize, 'A')) ? 1 : 0;
    });
    EXPECT_EQ(result, 0) << "1: reported as done";
    const std::string now = ReadBytes(path);
    EXPECT_TRUE(now == old) << now.size() << " bytes, not the old " << old.size();
  }
}

// Failures the disk reports one after another, each once: the save reports failure and every
// name shows the old length and bytes again, whatever fails while they are put back.
TEST(FileReplace, FaultsOneAfterAnotherInARewriteLeaveTheOldBytes) {
  using Fault = SyscallFaults::Fault;
  const struct {
    const char* name;
    std::size_t oldSize, newSize;
    std::vector<Fault> faults;
  } cases[] = {
      {"growing: fsync, then the truncate that would cut back",
       9780,
       40000,
       {{SYS_fsync, 1, EIO}, {SYS_ftruncate, 1, EIO}}},
      {"growing: fsync, then the write of the old bytes", 9780, 40000, {{SYS_fsync, 1, EIO}, {SYS_pwrite64, 2, EIO}}},
      {"growing: fsync, then the truncate twice",
       100,
       40000,
       {{SYS_fsync, 1, EIO}, {SYS_ftruncate, 1, EIO}, {SYS_ftruncate, 2, EIO}}},
      {"shrinking: the truncate, then the write of the old bytes",
       40000,
       9780,
       {{SYS_ftruncate, 1, EIO}, {SYS_pwrite64, 2, EIO}}},
      {"shrinking: fsync, then the truncate back", 40000, 9780, {{SYS_fsync, 1, EIO}, {SYS_ftruncate, 2, EIO}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("data.frd"), other = dir.File("other name.frd"), old = Pattern(c.oldSize, 'a');
    WriteBytes(path, old);
    ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
    const int result = RunForked([&] {
      const SyscallFaults faults(c.faults);
      if (!faults.ok()) return int{kSkip};
      return ReplaceFileContents(path, Pattern(c.newSize, 'A')) == ReplaceStatus::WriteFailed ? 0 : 1;
    });
    if (result == kSkip) GTEST_SKIP() << "no seccomp notifications here";
    EXPECT_EQ(result, 0) << "1: not reported as failed";
    for (const std::string& name : {path, other}) {
      const std::string now = ReadBytes(name);
      EXPECT_TRUE(now == old) << name << ": " << now.size() << " bytes, not the old " << old.size();
    }
  }
}

// Two processes save one hard-linked file at the same moment, again and again: each time the
// file ends as one of the two contents, never the shorter one followed by the longer one's tail.
TEST(FileReplace, TwoSavesOfOneFileAtOnceLeaveOneContentWhole) {
  TempDir dir;
  const std::string path = dir.File("data.frd"), other = dir.File("other name.frd");
  const std::string shorter = Pattern(200000, 'a'), longer = Pattern(400000, 'A');
  WriteBytes(path, shorter);
  ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
  // Without a lock about one round in four ends mixed.
  for (int round = 0; round < 40; ++round) {
    WriteBytes(path, shorter);
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> savers;
    for (const std::string* bytes : {&longer, &shorter}) {
      const pid_t child = fork();
      if (child == 0) {
        close(start[1]);
        char go = 0;
        (void)read(start[0], &go, 1);  // returns when the test closes its end
        _exit(ReplaceFileContents(path, *bytes) == ReplaceStatus::Replaced ? 0 : 1);
      }
      ASSERT_GT(child, 0);
      savers.push_back(child);
    }
    close(start[0]);
    close(start[1]);
    for (const pid_t saver : savers) {
      int status = 0;
      ASSERT_EQ(waitpid(saver, &status, 0), saver);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ": a save failed";
    }
    const std::string now = ReadBytes(path);
    ASSERT_TRUE(now == shorter || now == longer) << "round " << round << ": a mix of " << now.size() << " bytes";
    ASSERT_TRUE(ReadBytes(other) == now) << "round " << round;
  }
}

// Another program that holds the file's lock (flock, as every save takes it) keeps a save of
// either route waiting: nothing is written before the lock is let go, and a lock that is not
// let go in time fails the save with the file as it was.
TEST(FileReplace, ASaveWaitsForTheLockOfTheFileAndGivesUpInTime) {
  const struct {
    const char* name;
    bool hardLinked;         // rewritten in place rather than replaced
    bool releasedMeanwhile;  // the holder lets go while the save still waits
  } cases[] = {
      {"replaced, lock let go", false, true},
      {"rewritten in place, lock let go", true, true},
      {"replaced, lock kept", false, false},
      {"rewritten in place, lock kept", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("data.frd"), old = Pattern(9780, 'a'), fresh = Pattern(20000, 'A');
    WriteBytes(path, old);
    if (c.hardLinked) {
      ASSERT_EQ(link(path.c_str(), dir.File("other name.frd").c_str()), 0);
    }
    UniqueFd holder(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(flock(holder.get(), LOCK_EX), 0);
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      holder = UniqueFd();  // the lock stays with the test's copy of the descriptor alone
      const ReplaceStatus status =
          ReplaceFileContents(path, fresh, std::chrono::milliseconds(c.releasedMeanwhile ? 20000 : 300));
      _exit(status == ReplaceStatus::Replaced ? 0 : status == ReplaceStatus::WriteFailed ? 1 : 2);
    }
    if (c.releasedMeanwhile) {
      // Time enough for a save that does not wait to have written.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_TRUE(ReadBytes(path) == old) << "written while the lock was held";
      holder = UniqueFd();
    }
    int status = 0;
    ASSERT_EQ(waitpid(saver, &status, 0), saver);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.releasedMeanwhile ? 0 : 1) << "0: saved, 1: write failed, 2: refused";
    EXPECT_TRUE(ReadBytes(path) == (c.releasedMeanwhile ? fresh : old));
    EXPECT_EQ(EntryCount(dir.path()), c.hardLinked ? 2u : 1u) << "a temporary file was left";
  }
}

// A save to the file behind standard output lands there in order with what the process itself
// printed before and after, and the file stays the one the shell opened, appending or not; a
// link to it that another user planted in a sticky folder leads nowhere, as for any other file.
TEST(FileReplace, APathNamingStandardOutputIsWrittenThereInOrder) {
  enum class Name { DevStdout, ProcFd, OwnName, PlantedLink };
  const struct {
    const char* name;
    bool appending;  // ">>" rather than ">"
    Name path;
    bool pipe = false;  // standard output is a pipe rather than the file
  } cases[] = {
      {"/dev/stdout, appending", true, Name::DevStdout},
      {"/dev/stdout, truncated", false, Name::DevStdout},
      {"/proc/self/fd/1", false, Name::ProcFd},
      {"the file's own name, appending", true, Name::OwnName},
      {"another user's link in a sticky world-writable folder", true, Name::PlantedLink},
      {"/dev/stdout, a pipe", false, Name::DevStdout, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.path == Name::PlantedLink && !RunningAsRoot()) continue;
    TempDir dir;
    const std::string log = dir.File("log.txt"), sticky = dir.File("shared"), planted = sticky + "/out.txt";
    WriteBytes(log, "before\n");
    if (c.path == Name::PlantedLink) {
      ASSERT_EQ(mkdir(sticky.c_str(), 01777), 0);
      ASSERT_EQ(chmod(sticky.c_str(), 01777), 0);
      ASSERT_EQ(symlink(log.c_str(), planted.c_str()), 0);
      ASSERT_EQ(lchown(planted.c_str(), 4200, 4200), 0);
    }
    const std::string path = c.path == Name::DevStdout ? "/dev/stdout"
                             : c.path == Name::ProcFd  ? "/proc/self/fd/1"
                             : c.path == Name::OwnName ? log
                                                       : planted;
    const bool saved = c.path != Name::PlantedLink;
    const ino_t inode = Inode(log);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    UniqueFd reading(ends[0]), writing(ends[1]);
    std::fflush(stdout);  // the child would write what this process still holds
    const int result = RunForked([&] {
      const UniqueFd out(c.pipe ? dup(writing.get())
                                : open(log.c_str(), O_WRONLY | O_CLOEXEC | (c.appending ? O_APPEND : O_TRUNC)));
      if (!out || dup2(out.get(), STDOUT_FILENO) < 0) return int{kSkip};
      std::fputs("printed first\n", stdout);
      const ReplaceStatus status = ReplaceFileContents(path, "saved\n");
      std::fputs("printed last\n", stdout);
      if (std::fflush(stdout) != 0) return 3;
      return status == ReplaceStatus::Replaced ? 0 : status == ReplaceStatus::CannotCreate ? 1 : 2;
    });
    EXPECT_EQ(result, saved ? 0 : 1) << "0: saved, 1: refused, 2: write failed, 3: the last print failed";
    writing = UniqueFd();
    std::string piped;
    char buffer[256];
    for (ssize_t n; (n = read(reading.get(), buffer, sizeof buffer)) > 0;)
      piped.append(buffer, static_cast<std::size_t>(n));
    const std::string printed =
        std::string(c.appending ? "before\n" : "") + "printed first\n" + (saved ? "saved\n" : "") + "printed last\n";
    EXPECT_EQ(c.pipe ? piped : ReadBytes(log), printed);
    EXPECT_EQ(Inode(log), inode) << "replaced by a new file";
    EXPECT_EQ(EntryCount(dir.path()), c.path == Name::PlantedLink ? 2u : 1u);
  }
}

TEST(FileReplace, ARewriteInPlaceGivesEveryLengthItsExactNewBytes) {
  const struct {
    const char* name;
    std::size_t oldSize, newSize;
  } cases[] = {{"shorter", 9780, 100}, {"longer", 100, 9780}, {"emptied", 500, 0}, {"same length", 777, 777}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("data.frd"), fresh = Pattern(c.newSize, 'A');
    WriteBytes(path, Pattern(c.oldSize, 'a'));
    const UniqueFd fd(open(path.c_str(), O_RDWR | O_CLOEXEC));
    EXPECT_TRUE(RewriteInPlace(fd.get(), fresh));
    const std::string now = ReadBytes(path);
    EXPECT_TRUE(now == fresh) << now.size() << " bytes, not the new " << fresh.size();
  }
}

std::string AclText(const std::string& path) {
  acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  if (acl == nullptr) return "none";
  char* text = acl_to_any_text(acl, nullptr, ',', 0);
  std::string result = text != nullptr ? text : "none";
  acl_free(text);
  acl_free(acl);
  return result;
}

std::string Attribute(const std::string& path, const char* name) {
  char value[256];
  const ssize_t n = getxattr(path.c_str(), name, value, sizeof value);
  return n < 0 ? "none" : std::string(value, static_cast<std::size_t>(n));
}

bool SetAcl(const std::string& path, const char* text) {
  acl_t acl = acl_from_text(text);
  const bool ok = acl != nullptr && acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl) == 0;
  acl_free(acl);
  return ok;
}

TEST(FileReplace, AReplacedFileKeepsOwnerGroupModeAclAndAttributes) {
  if (!RunningAsRoot()) GTEST_SKIP() << "only root can give a file another owner";
  const struct {
    const char* name;
    mode_t mode;
    const char* acl;        // null: none beyond the mode
    const char* attribute;  // a value for user.origin, or null
  } cases[] = {
      {"another owner and group", 0640, nullptr, nullptr},
      {"an access control list whose mask differs from the group's bits", 0640,
       "u::rw-,u:4242:rw-,g::r--,m::rw-,o::---", nullptr},
      {"an extended attribute", 0604, nullptr, "lab3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("data.frd");
    WriteBytes(path, "old\n");
    ASSERT_EQ(chown(path.c_str(), 4242, 4343), 0);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    if (c.acl != nullptr && !SetAcl(path, c.acl)) GTEST_SKIP() << "no access control lists on " << dir.path();
    if (c.attribute != nullptr && setxattr(path.c_str(), "user.origin", c.attribute, 4, 0) != 0) {
      GTEST_SKIP() << "no user extended attributes on " << dir.path();
    }
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    const std::string aclBefore = AclText(path);

    ASSERT_EQ(ReplaceFileContents(path, "new\n"), ReplaceStatus::Replaced);
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(ReadBytes(path), "new\n");
    EXPECT_NE(after.st_ino, before.st_ino) << "not replaced by a new file";
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(AclText(path), aclBefore);
    EXPECT_EQ(Attribute(path, "user.origin"), c.attribute != nullptr ? c.attribute : "none");
  }
}

// In a child that gives up root for an ordinary user of `uid` in the groups `groups`
// (the first is the primary one): saves `path`, which must keep its owner and group.
int SaveAsOrdinaryUser(uid_t uid, const std::vector<gid_t>& groups, const std::string& path, bool sameInode) {
  const ino_t before = Inode(path);
  struct stat old {};
  stat(path.c_str(), &old);
  if (setgroups(groups.size(), groups.data()) != 0 || setgid(groups[0]) != 0 || setuid(uid) != 0) return kSkip;
  if (ReplaceFileContents(path, "new\n") != ReplaceStatus::Replaced) return 20;
  struct stat now {};
  if (stat(path.c_str(), &now) != 0 || ReadBytes(path) != "new\n") return 21;
  if (now.st_uid != old.st_uid || now.st_gid != old.st_gid || now.st_mode != old.st_mode) return 22;
  return (now.st_ino == before) == sameInode ? kPassed : 23;
}

TEST(FileReplace, AnOrdinaryUsersSaveKeepsTheFilesOwnerAndGroup) {
  if (!RunningAsRoot()) GTEST_SKIP() << "only root can set up another user's file";
  const struct {
    const char* name;
    uid_t owner;
    gid_t group;
    mode_t mode;
    mode_t folderMode;  // of a folder of root's group 4500
    bool sameInode;     // rewritten in place, as no new file could take its place
  } cases[] = {
      {"another user's group-writable file", 4002, 4500, 0664, 0775, true},
      {"the user's own file of a further group", 4001, 4500, 0640, 0775, false},
      {"the user's own file in a folder the user may not write", 4001, 4001, 0644, 0755, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string folder = dir.File("shared");
    ASSERT_EQ(mkdir(folder.c_str(), 0775), 0);
    ASSERT_EQ(chown(folder.c_str(), 0, 4500), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
    const std::string path = folder + "/data.frd";
    WriteBytes(path, "old\n");
    ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    const int result = RunForked([&] { return SaveAsOrdinaryUser(4001, {4001, 4500}, path, c.sameInode); });
    EXPECT_EQ(result, kPassed) << "20: not saved, 21: wrong content, 22: owner, group or mode changed, "
                                  "23: replaced where it should be rewritten or the other way round";
    EXPECT_EQ(EntryCount(folder), 1u) << "a temporary file was left";
  }
}

// A path of exactly `length` bytes ending in a file named `name`, its folders made.
std::string LongPath(const TempDir& dir, std::size_t length, const std::string& name) {
  std::string folder = dir.path();
  // Each folder costs a slash and up to 200 bytes; no remainder of a lone slash may be left.
  std::size_t remaining = length - 1 - name.size() - folder.size();
  while (remaining > 0) {
    const std::size_t size = remaining <= 201 ? remaining - 1 : remaining == 202 ? 199 : 200;
    folder += "/" + std::string(size, 'd');
    if (mkdir(folder.c_str(), 0755) != 0) return "";
    remaining -= size + 1;
  }
  return folder + "/" + name;
}

TEST(FileReplace, APathNearTheSystemsLimitIsSaved) {
  const struct {
    const char* name;
    bool exists;
    bool hardLinked;
  } cases[] = {{"a new file", false, false}, {"an existing file", true, false}, {"a hard-linked file", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string name(200, 'n');
    const std::string path = LongPath(dir, 4090, name);
    ASSERT_EQ(path.size(), 4090u);
    const std::string folder = path.substr(0, path.rfind('/'));
    if (c.exists) WriteBytes(path, "old\n");
    if (c.hardLinked) {
      ASSERT_EQ(link(path.c_str(), (folder + "/x").c_str()), 0);
    }
    ASSERT_EQ(ReplaceFileContents(path, "new\n"), ReplaceStatus::Replaced);
    EXPECT_EQ(ReadBytes(path), "new\n");
    EXPECT_EQ(EntryCount(folder), c.hardLinked ? 2u : 1u) << "a temporary file was left";
  }
}

TEST(FileReplace, ANamedTemporaryFitsTheLongestNameAFolderTakes) {
  TempDir dir;
  const UniqueFd folder(open(dir.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  for (const std::size_t length : {std::size_t{1}, std::size_t{200}, std::size_t{NAME_MAX}}) {
    SCOPED_TRACE(length);
    std::string name;
    const UniqueFd fd = CreateNamedTemporary(folder.get(), std::string(length, 't'), name);
    ASSERT_TRUE(fd) << std::strerror(errno);
    EXPECT_LE(name.size(), std::size_t{NAME_MAX});
    EXPECT_EQ(name.substr(0, 2), ".t");
    EXPECT_TRUE(std::filesystem::exists(dir.File(name)));
  }
}

}  // namespace
}  // namespace tonplot
