#include "core/files/in_place_rewrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/files/descriptor_io.h"

namespace tonplot {

namespace {

// How often a failed restore is tried again before the file is left as the last round left it.
constexpr int kRestoreRounds = 5;

// Allocates the blocks for `size` bytes without changing the file's length, so the write
// cannot run out of space half way; false when the space is not there.
bool ReserveSpace(int fd, std::size_t size) {
  if (size == 0) return true;
  for (;;) {
    if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return true;
    if (errno == EINTR) continue;
    // Where the file system cannot reserve space a failing write is undone instead.
    return errno == EOPNOTSUPP || errno == ENOSYS;
  }
}

// Gives the file the length `size`, going on after interruptions.
bool SetLength(int fd, std::size_t size) {
  for (;;) {
    if (ftruncate(fd, static_cast<off_t>(size)) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// Puts the old bytes and length back. Each round is whole (the bytes, the length, the flush), so
// a step that failed once, even the length after the bytes, is done again rather than leaving the
// old bytes followed by the new tail.
void Restore(int fd, const std::string& old) {
  for (int round = 0; round < kRestoreRounds; ++round) {
    if (WriteAllAt(fd, old, 0) && SetLength(fd, old.size()) && fsync(fd) == 0) return;
  }
}

}  // namespace

bool RewriteInPlace(int fd, std::string_view bytes) {
  std::string old;
  if (!ReadAllFrom(fd, old) || !ReserveSpace(fd, bytes.size())) return false;
  bool ok = WriteAllAt(fd, bytes, 0);
  ok = ok && (bytes.size() >= old.size() || SetLength(fd, bytes.size()));
  ok = ok && fsync(fd) == 0;
  if (ok) return true;
  const int error = errno;
  // The old bytes fit where they were, so putting them back needs no new space.
  Restore(fd, old);
  errno = error;
  return false;
}

}  // namespace tonplot
