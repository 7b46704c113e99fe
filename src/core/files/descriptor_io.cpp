/*
 * Reads and writes whole files through a caller's descriptor with pread and pwrite, which take
 * explicit offsets and leave the descriptor's own file position alone.
 */
#include "core/files/descriptor_io.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace tonplot {

bool WriteAllAt(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t n = pwrite(fd, bytes.data(), bytes.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A zero return sets no errno, so one is supplied for the caller.
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  return true;
}

bool ReadAllFrom(int fd, std::string& bytes) {
  bytes.clear();
  char buffer[65536];
  off_t offset = 0;
  for (;;) {
    const ssize_t n = pread(fd, buffer, sizeof buffer, offset);
    if (n < 0 && errno == EINTR) continue;
    // Bytes read before the error stay in the string.
    if (n < 0) return false;
    if (n == 0) return true;
    bytes.append(buffer, static_cast<std::size_t>(n));
    offset += n;
  }
}

bool WithinFileSizeLimit(std::size_t size) {
  rlimit limit{};
  // A limit that cannot be queried counts as no limit.
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
  return size <= limit.rlim_cur;
}

}  // namespace tonplot
