/*
 * Forgets the descriptor before closing it, so a repeated Close is harmless.
 */
#include "core/files/unique_fd.h"

#include <unistd.h>

namespace tonplot {

bool UniqueFd::Close() {
  const int fd = std::exchange(fd_, -1);
  return fd < 0 || ::close(fd) == 0;
}

}  // namespace tonplot
