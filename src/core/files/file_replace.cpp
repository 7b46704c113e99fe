#include "core/files/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "core/files/descriptor_io.h"
#include "core/files/file_identity.h"
#include "core/files/in_place_rewrite.h"
#include "core/files/path_split.h"
#include "core/files/temporary_file.h"
#include "core/files/unique_fd.h"

namespace tonplot {

namespace {

struct Target {
  UniqueFd folder;   // the folder that holds it, opened as a path only
  std::string name;  // its name there
  bool exists = false;
  struct stat info {};
};

// Opens the folder of `path` and looks the last component up in it, without following it.
bool LocateIn(const std::string& path, Target& target) {
  FolderAndName parts = SplitPath(path);
  target.name = std::move(parts.name);
  if (target.name.empty() || target.name == "." || target.name == "..") return false;
  target.folder = UniqueFd(open(parts.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!target.folder) return false;
  target.exists = fstatat(target.folder.get(), target.name.c_str(), &target.info, AT_SYMLINK_NOFOLLOW) == 0;
  return target.exists || errno == ENOENT;
}

bool ResolveTarget(const std::string& path, Target& target) {
  if (path.empty() || !LocateIn(path, target)) return false;
  if (!target.exists || !S_ISLNK(target.info.st_mode)) return true;
  const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
  if (resolved == nullptr || !LocateIn(resolved.get(), target)) return false;
  return target.exists && !S_ISLNK(target.info.st_mode);
}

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

}  // namespace

ReplaceStatus ReplaceFileContents(const std::string& path, std::string_view bytes) {
  Target target;
  if (!ResolveTarget(path, target) || !Writable(target)) return ReplaceStatus::CannotCreate;
  if (!WithinFileSizeLimit(bytes.size())) return ReplaceStatus::WriteFailed;
  if (!target.exists) return WriteAndRename(target, -1, bytes);

  // Its old content and attributes are read through this descriptor; a file that cannot be read
  // could neither be restored after a failed rewrite nor have its attributes carried over.
  const UniqueFd old = OpenTarget(target, O_RDONLY);
  if (!old) return ReplaceStatus::CannotCreate;
  // A rename would give only this name the new content and leave the other links with the old.
  if (target.info.st_nlink > 1) return WriteInPlace(target, bytes);
  return WriteAndRename(target, old.get(), bytes);
}

}  // namespace tonplot
