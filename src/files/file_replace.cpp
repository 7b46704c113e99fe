#include "files/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>

#include "files/unique_fd.h"

namespace tonplot {

namespace {

struct Target {
  std::string path;       // the file to replace, symbolic links resolved
  std::string directory;  // its folder, where the temporary file goes
  std::string name;       // its last path component
  bool exists = false;
  struct stat info {};
};

bool ResolveTarget(const std::string& path, Target& target) {
  if (path.empty()) return false;
  target.path = path;
  struct stat link {};
  if (lstat(path.c_str(), &link) == 0) {
    if (S_ISLNK(link.st_mode)) {
      char resolved[PATH_MAX];
      if (realpath(path.c_str(), resolved) == nullptr) return false;
      target.path = resolved;
    }
    if (stat(target.path.c_str(), &target.info) != 0) return false;
    target.exists = true;
  } else if (errno != ENOENT) {
    return false;
  }
  const std::size_t slash = target.path.rfind('/');
  if (slash == std::string::npos) {
    target.directory = ".";
    target.name = target.path;
  } else {
    target.directory = slash == 0 ? "/" : target.path.substr(0, slash);
    target.name = target.path.substr(slash + 1);
  }
  return !target.name.empty();
}

bool Writable(const Target& target) {
  if (!target.exists) return true;
  if (!S_ISREG(target.info.st_mode)) return false;
  // The write bits count even for root, so a file marked read-only is never replaced behind
  // its owner's back.
  if ((target.info.st_mode & 0222) == 0) return false;
  return access(target.path.c_str(), W_OK) == 0;
}

// Temporary files of a target are named ".NAME.tmpPID-N" in its folder.
std::string TemporaryPrefix(const Target& target) { return "." + target.name.substr(0, 200) + ".tmp"; }

// The PID of a temporary file name "PREFIXPID-N" (both decimal), or 0 when it has another form.
pid_t TemporaryOwner(std::string_view entry, std::string_view prefix) {
  if (entry.substr(0, prefix.size()) != prefix) return 0;
  entry.remove_prefix(prefix.size());
  const std::size_t dash = entry.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == entry.size() || dash > 9) return 0;
  const auto digits = [](std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!digits(entry.substr(0, dash)) || !digits(entry.substr(dash + 1))) return 0;
  return static_cast<pid_t>(std::stol(std::string(entry.substr(0, dash))));
}

// Removes the target's temporary files left by a process that died part way through a save;
// a file of a process that still runs may be its save in progress and stays.
void RemoveStaleTemporaries(const Target& target) {
  DIR* dir = opendir(target.directory.c_str());
  if (dir == nullptr) return;
  const std::string prefix = TemporaryPrefix(target);
  while (const dirent* entry = readdir(dir)) {
    const pid_t owner = TemporaryOwner(entry->d_name, prefix);
    if (owner <= 0 || owner == getpid()) continue;
    if (kill(owner, 0) == 0 || errno != ESRCH) continue;
    struct stat info {};
    if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
    (void)unlinkat(dirfd(dir), entry->d_name, 0);
  }
  closedir(dir);
}

// Creates a new, unique file in the target's folder; the mode 0666 lets the umask decide.
UniqueFd CreateTemporary(const Target& target, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  const std::string stem = target.directory + "/" + TemporaryPrefix(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = stem + std::to_string(getpid()) + "-" + std::to_string(counter++);
    UniqueFd fd(open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd || errno != EEXIST) return fd;
  }
  return UniqueFd();
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Rewrites an existing file through its own inode, for when no temporary file can take its
// place; a write that fails leaves it incomplete, which is reported.
ReplaceStatus WriteInPlace(const Target& target, std::string_view bytes) {
  // O_NONBLOCK and the check before truncating keep a FIFO swapped in from blocking or losing data.
  UniqueFd fd(open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return ReplaceStatus::CannotCreate;
  struct stat info {};
  if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return ReplaceStatus::CannotCreate;
  bool ok = ftruncate(fd.get(), 0) == 0;
  ok = ok && WriteAll(fd.get(), bytes);
  ok = ok && fsync(fd.get()) == 0;
  ok = fd.Close() && ok;
  return ok ? ReplaceStatus::Replaced : ReplaceStatus::WriteFailed;
}

void SyncDirectory(const std::string& directory) {
  const UniqueFd fd(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd) (void)fsync(fd.get());
}

}  // namespace

ReplaceStatus ReplaceFileContents(const std::string& path, std::string_view bytes) {
  Target target;
  if (!ResolveTarget(path, target) || !Writable(target)) return ReplaceStatus::CannotCreate;

  RemoveStaleTemporaries(target);
  // A rename would give only this name the new content and leave the other links with the old.
  if (target.exists && target.info.st_nlink > 1) return WriteInPlace(target, bytes);

  std::string tempPath;
  UniqueFd fd = CreateTemporary(target, tempPath);
  if (!fd) {
    // A folder the user may not write can still hold a file the user may.
    const bool folderRefused = errno == EACCES || errno == EPERM || errno == EROFS;
    if (target.exists && folderRefused) return WriteInPlace(target, bytes);
    return ReplaceStatus::CannotCreate;
  }

  if (target.exists) {
    // Owner and mode are kept where the process and the file system allow it.
    (void)!fchown(fd.get(), target.info.st_uid, target.info.st_gid);
    (void)fchmod(fd.get(), target.info.st_mode & 07777);
  }
  bool ok = WriteAll(fd.get(), bytes);
  ok = ok && fsync(fd.get()) == 0;
  ok = fd.Close() && ok;
  ok = ok && rename(tempPath.c_str(), target.path.c_str()) == 0;
  if (!ok) {
    unlink(tempPath.c_str());
    return ReplaceStatus::WriteFailed;
  }
  SyncDirectory(target.directory);
  return ReplaceStatus::Replaced;
}

}  // namespace tonplot
