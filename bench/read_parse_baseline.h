#pragma once

// The yardstick for the reader's speed: what a minimal reader of the same file costs. The file
// is read with read(2) in 64 KiB chunks, each line found with memchr, and every number on it
// converted with fast_float (no resampling, no line rules).

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <system_error>
#include <vector>

#include <fast_float/fast_float.h>

namespace tonplot::bench {

struct ParsedNumbers {
  std::size_t count = 0;
  double sum = 0.0;
};

// Converts every number of the file's lines; false when the file cannot be read.
inline bool ReadAndParse(const char* path, ParsedNumbers& out) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::vector<char> buf(64 * 1024 + 1024);
  std::size_t kept = 0;
  for (;;) {
    if (kept == buf.size()) buf.resize(buf.size() * 2);  // a line longer than the buffer
    const ssize_t n = ::read(fd, buf.data() + kept, buf.size() - kept);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    const bool last = n == 0;
    const char* p = buf.data();
    const char* end = p + kept + static_cast<std::size_t>(n);
    while (p != end) {
      const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      if (lineEnd == nullptr) {
        if (!last) break;
        lineEnd = end;
      }
      while (p < lineEnd) {
        const char c = *p;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
          double value;
          const auto result = fast_float::from_chars(p, lineEnd, value);
          if (result.ec == std::errc()) {
            out.sum += value;
            ++out.count;
            p = result.ptr;
            continue;
          }
        }
        ++p;
      }
      p = lineEnd == end ? end : lineEnd + 1;
    }
    kept = static_cast<std::size_t>(end - p);
    std::memmove(buf.data(), p, kept);
    if (last) break;
  }
  ::close(fd);
  return true;
}

}  // namespace tonplot::bench
