#include "core/files/in_place_rewrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/files/descriptor_io.h"

namespace tonplot {

namespace {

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

}  // namespace

bool RewriteInPlace(int fd, std::string_view bytes) {
  std::string old;
  if (!ReadAllFrom(fd, old) || !ReserveSpace(fd, bytes.size())) return false;
  bool ok = WriteAllAt(fd, bytes, 0);
  ok = ok && (bytes.size() >= old.size() || ftruncate(fd, static_cast<off_t>(bytes.size())) == 0);
  ok = ok && fsync(fd) == 0;
  if (ok) return true;
  const int error = errno;
  // The old bytes fit where they were, so putting them back needs no new space.
  if (WriteAllAt(fd, old, 0)) (void)ftruncate(fd, static_cast<off_t>(old.size()));
  (void)fsync(fd);
  errno = error;
  return false;
}

}  // namespace tonplot
