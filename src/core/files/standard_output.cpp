/*
 * Detects a path that leads to the process's own standard output and writes there through the
 * descriptor, flushing stdio first so that earlier output keeps its place.
 */
#include "core/files/standard_output.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tonplot {

bool NamesStandardOutput(const std::string& path) {
  struct stat out {};
  struct stat named {};
  if (path.empty() || fstat(STDOUT_FILENO, &out) != 0 || stat(path.c_str(), &named) != 0) return false;
  return out.st_dev == named.st_dev && out.st_ino == named.st_ino;
}

bool WriteToStandardOutput(std::string_view bytes) {
  if (std::fflush(stdout) != 0) return false;
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A pipe left non-blocking by whoever handed it over is waited for, not given up on.
    if (n < 0 && errno == EAGAIN) {
      pollfd ready{STDOUT_FILENO, POLLOUT, 0};
      // The wait has no time limit, and one cut short by a signal just leads to another write.
      if (poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
    }
    // A failed poll ends here too, with n still negative.
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

int AnswerOnStandardOutput(const char* program, const char* text) {
  // fputs may only fill the buffer, so a full disk can first show at the flush.
  if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(errno));
  return 1;
}

}  // namespace tonplot
