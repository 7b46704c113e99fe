#include "core/files/byte_source.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/files/unique_fd.h"

namespace tonplot {

std::size_t MemorySource::Read(char* buffer, std::size_t capacity) {
  const std::size_t n = std::min(capacity, bytes_.size() - pos_);
  if (n > 0) std::memcpy(buffer, bytes_.data() + pos_, n);
  pos_ += n;
  return n;
}

std::size_t DescriptorSource::Read(char* buffer, std::size_t capacity) {
  if (failed_) return 0;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, capacity);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd waiting{fd_, POLLIN, 0};
      if (::poll(&waiting, 1, -1) >= 0 || errno == EINTR) continue;
    }
    failed_ = true;
    return 0;
  }
}

namespace {

// A regular file read with plain non-blocking read(2); the source owns the descriptor.
class FileSource : public ByteSource {
 public:
  explicit FileSource(UniqueFd fd) : fd_(std::move(fd)) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    if (failed_) return 0;
    for (;;) {
      const ssize_t n = ::read(fd_.get(), buffer, capacity);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno == EINTR) continue;
      // EAGAIN too: a file that would block (a kernel log, a pseudo-file) is no measurement.
      failed_ = true;
      return 0;
    }
  }

  bool Failed() const override { return failed_; }

 private:
  UniqueFd fd_;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<ByteSource> OpenRegularFile(const std::string& path) {
  // An embedded NUL would silently name a different file.
  if (path.empty() || path.find('\0') != std::string::npos) return nullptr;
  // Checked before opening so that a FIFO is never opened at all.
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode)) return nullptr;
  // O_NONBLOCK keeps open from waiting on a FIFO swapped in after the check.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return nullptr;
  struct stat opened {};
  if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return nullptr;
  // The descriptor stays non-blocking: a file that looks regular yet would wait for data fails
  // its read at once instead of hanging the load.
  return std::make_unique<FileSource>(std::move(fd));
}

}  // namespace tonplot
