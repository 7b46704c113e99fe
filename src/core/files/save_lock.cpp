#include "core/files/save_lock.h"

#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace tonplot {

SaveLock LockForSave(int fd, std::chrono::milliseconds wait) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + wait;
  // Polled rather than blocking, so the wait has an end; short pauses first, as another save
  // holds the lock for milliseconds.
  std::chrono::milliseconds pause(1);
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return SaveLock::Held;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return SaveLock::Unsupported;
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return SaveLock::Busy;
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
}

}  // namespace tonplot
