#include "response/file_replace.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Creates a new, unique file in the target's folder; the mode 0666 lets the umask decide.
int CreateTemporary(const Target& target, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  const std::string stem = target.directory + "/." + target.name.substr(0, 200) + ".tmp";
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = stem + std::to_string(getpid()) + "-" + std::to_string(counter++);
    const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return -1;
  }
  return -1;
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

void SyncDirectory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  close(fd);
}

}  // namespace

ReplaceStatus ReplaceFileContents(const std::string& path, std::string_view bytes) {
  Target target;
  if (!ResolveTarget(path, target) || !Writable(target)) return ReplaceStatus::CannotCreate;

  std::string tempPath;
  const int fd = CreateTemporary(target, tempPath);
  if (fd < 0) return ReplaceStatus::CannotCreate;

  if (target.exists) {
    // Owner and mode are kept where the process and the file system allow it.
    (void)!fchown(fd, target.info.st_uid, target.info.st_gid);
    (void)fchmod(fd, target.info.st_mode & 07777);
  }
  bool ok = WriteAll(fd, bytes);
  ok = ok && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  ok = ok && rename(tempPath.c_str(), target.path.c_str()) == 0;
  if (!ok) {
    unlink(tempPath.c_str());
    return ReplaceStatus::WriteFailed;
  }
  SyncDirectory(target.directory);
  return ReplaceStatus::Replaced;
}

}  // namespace tonplot
