#pragma once

#include <chrono>

namespace tonplot {

enum class SaveLock { Held, Unsupported, Busy };

// Takes the exclusive flock(2) lock on the file open on `fd` that every save of the file holds
// while it reads, writes and truncates it, so two saves never interleave. Waits at most `wait`
// for another holder to let go (Busy after that); Unsupported where the file system has no such
// locks. The lock goes with the descriptor's last close.
SaveLock LockForSave(int fd, std::chrono::milliseconds wait);

}  // namespace tonplot
