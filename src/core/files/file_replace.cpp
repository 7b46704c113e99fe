#include "core/files/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/files/descriptor_io.h"
#include "core/files/file_identity.h"
#include "core/files/in_place_rewrite.h"
#include "core/files/path_lookup.h"
#include "core/files/save_lock.h"
#include "core/files/standard_output.h"
#include "core/files/temporary_file.h"
#include "core/files/unique_fd.h"

namespace tonplot {

namespace {

using Target = PathTarget;

bool Writable(const Target& target) {
  if (!target.exists) return true;
  if (!S_ISREG(target.info.st_mode)) return false;
  // The write bits count even for root, so a file marked read-only is never replaced behind
  // its owner's back.
  if ((target.info.st_mode & 0222) == 0) return false;
  return faccessat(target.folder.get(), target.name.c_str(), W_OK, 0) == 0;
}

// Opens the existing target, making sure it is still the regular file that was checked.
// O_NONBLOCK keeps a FIFO swapped in meanwhile from blocking.
UniqueFd OpenTarget(const Target& target, int access) {
  UniqueFd fd(openat(target.folder.get(), target.name.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (!fd || fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_ino != target.info.st_ino ||
      info.st_dev != target.info.st_dev) {
    return UniqueFd();
  }
  return fd;
}

ReplaceStatus WriteInPlace(const Target& target, std::string_view bytes) {
  const UniqueFd fd = OpenTarget(target, O_RDWR);
  if (!fd) return ReplaceStatus::CannotCreate;
  return RewriteInPlace(fd.get(), bytes) ? ReplaceStatus::Replaced : ReplaceStatus::WriteFailed;
}

void SyncFolder(const Target& target) {
  const UniqueFd fd(openat(target.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd) (void)fsync(fd.get());
}

// Writes the new content to a temporary beside the target and renames it over the target.
// `old` is the open existing target, or -1 for a new one.
ReplaceStatus WriteAndRename(const Target& target, int old, std::string_view bytes) {
  TemporaryFile temporary(target.folder.get(), target.name);
  if (!temporary) {
    // A folder the user may not write can still hold a file the user may.
    const bool folderRefused = errno == EACCES || errno == EPERM || errno == EROFS;
    return old >= 0 && folderRefused ? WriteInPlace(target, bytes) : ReplaceStatus::CannotCreate;
  }
  if (old >= 0 && !CopyFileIdentity(old, target.info, temporary.fd())) return WriteInPlace(target, bytes);
  const bool ok = WriteAllAt(temporary.fd(), bytes, 0) && fsync(temporary.fd()) == 0 && temporary.Commit();
  if (!ok) return ReplaceStatus::WriteFailed;
  SyncFolder(target);
  return ReplaceStatus::Replaced;
}

enum class Lock { Held, Stale, Busy };

// Locks the existing target open on `old` and makes sure its name still leads there: while this
// save waited, another may have renamed a new file over it. `target` then describes the file as
// it is now, its further links included.
Lock LockTarget(Target& target, int old, std::chrono::milliseconds wait) {
  if (LockForSave(old, wait) == SaveLock::Busy) return Lock::Busy;
  struct stat now {};
  if (fstatat(target.folder.get(), target.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
      now.st_ino != target.info.st_ino || now.st_dev != target.info.st_dev || fstat(old, &target.info) != 0) {
    return Lock::Stale;
  }
  return Lock::Held;
}

}  // namespace

ReplaceStatus ReplaceFileContents(const std::string& path, std::string_view bytes, std::chrono::milliseconds lockWait) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + lockWait;
  for (;;) {
    Target target;
    const LookUp found = LookUpPath(path, target);
    if (found == LookUp::LinkRefused) return ReplaceStatus::CannotCreate;
    // Replacing the file behind standard output would lose what the process writes there after;
    // a pipe there is found only by the kernel (its /proc link names no file).
    if (NamesStandardOutput(path)) {
      return WriteToStandardOutput(bytes) ? ReplaceStatus::Replaced : ReplaceStatus::WriteFailed;
    }
    if (found != LookUp::Found || !Writable(target)) return ReplaceStatus::CannotCreate;
    if (!WithinFileSizeLimit(bytes.size())) return ReplaceStatus::WriteFailed;
    if (!target.exists) return WriteAndRename(target, -1, bytes);

    // Its old content and attributes are read through this descriptor; a file that cannot be
    // read could neither be restored after a failed rewrite nor have its attributes carried over.
    const UniqueFd old = OpenTarget(target, O_RDONLY);
    if (!old) return ReplaceStatus::CannotCreate;
    // Mixing two saves is worse than failing one: the old file stays whole for another try.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    const Lock lock = LockTarget(target, old.get(), std::max(left, std::chrono::milliseconds(0)));
    if (lock == Lock::Busy || (lock == Lock::Stale && Clock::now() >= deadline)) return ReplaceStatus::WriteFailed;
    // Each new look is after another save finished, so this ends with the saves that compete.
    if (lock == Lock::Stale) continue;
    if (!Writable(target)) return ReplaceStatus::CannotCreate;
    // A rename would give only this name the new content and leave the other links with the old.
    if (target.info.st_nlink > 1) return WriteInPlace(target, bytes);
    return WriteAndRename(target, old.get(), bytes);
  }
}

}  // namespace tonplot
