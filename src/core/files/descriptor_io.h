#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace tonplot {

// Writes every byte at `offset`, going on after short writes and interruptions; false on the
// first error, with errno telling which.
bool WriteAllAt(int fd, std::string_view bytes, off_t offset);

// Reads the file from its start to its end into `bytes`; false on an error.
bool ReadAllFrom(int fd, std::string& bytes);

// True when the process may write a file of `size` bytes (RLIMIT_FSIZE), so a write past the
// limit can neither fail half way nor raise SIGXFSZ.
bool WithinFileSizeLimit(std::size_t size);

}  // namespace tonplot
