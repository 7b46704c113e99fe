#include "core/files/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>

namespace tonplot {

namespace {

std::atomic<unsigned> serials{0};
constexpr int kAttempts = 100;

// An unnamed file in the folder, or nothing where the file system or kernel has none.
UniqueFd CreateUnnamed(int folder) {
  UniqueFd fd(openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (fd) return fd;
  // Older kernels take O_TMPFILE for O_DIRECTORY (EISDIR); other file systems refuse it.
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) errno = EOPNOTSUPP;
  return fd;
}

// Links the unnamed file open on `fd` into the folder as `name`: directly where the process
// may, otherwise through its /proc entry.
bool LinkUnnamed(int fd, int folder, const std::string& name) {
  if (linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return true;
  if (errno == EEXIST) return false;
  char procPath[64];
  std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", fd);
  return linkat(AT_FDCWD, procPath, folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

}  // namespace

std::string TemporaryName(std::string_view targetName, unsigned serial) {
  const std::string tail = ".tmp" + std::to_string(getpid()) + "-" + std::to_string(serial);
  const std::size_t room = NAME_MAX - 1 - tail.size();
  return "." + std::string(targetName.substr(0, room)) + tail;
}

UniqueFd CreateNamedTemporary(int folder, std::string_view targetName, std::string& name) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    name = TemporaryName(targetName, serials++);
    UniqueFd fd(openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd || errno != EEXIST) {
      if (!fd) name.clear();
      return fd;
    }
  }
  name.clear();
  return UniqueFd();
}

TemporaryFile::TemporaryFile(int folder, std::string targetName)
    : folder_(folder), target_(std::move(targetName)), fd_(CreateUnnamed(folder)) {
  if (!fd_ && errno == EOPNOTSUPP) fd_ = CreateNamedTemporary(folder_, target_, name_);
}

TemporaryFile::~TemporaryFile() {
  if (!name_.empty()) (void)unlinkat(folder_, name_.c_str(), 0);
}

bool TemporaryFile::GiveName() {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string name = TemporaryName(target_, serials++);
    if (LinkUnnamed(fd_.get(), folder_, name)) {
      name_ = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool TemporaryFile::Commit() {
  // A rename cannot take an unnamed file, and a link cannot replace one: the file gets a
  // temporary name for the moment between the two.
  if (name_.empty() && !GiveName()) return false;
  bool ok = fd_.Close();
  ok = ok && renameat(folder_, name_.c_str(), folder_, target_.c_str()) == 0;
  if (ok) name_.clear();
  return ok;
}

}  // namespace tonplot
