#include "programs/tonplot-render/batch_lines.h"

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <unistd.h>

namespace tonplot {

namespace {

constexpr std::size_t kChunk = 65536;

}  // namespace

BatchLines::BatchLines(int fd) : fd_(fd), buffer_(kBatchLineMax + 3 + kChunk) {}

bool BatchLines::ReadSome() {
  char* to = buffer_.data() + end_;
  const std::size_t room = buffer_.size() - end_;
  for (;;) {
    const ssize_t n = read(fd_, to, room);
    if (n > 0) {
      end_ += static_cast<std::size_t>(n);
      return true;
    }
    if (n == 0) return false;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd waiting{fd_, POLLIN, 0};
      if (poll(&waiting, 1, -1) >= 0 || errno == EINTR) continue;
    }
    failed_ = true;
    return false;
  }
}

bool BatchLines::Fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  return end_ < buffer_.size() && ReadSome();
}

BatchLines::Status BatchLines::Next(std::string& line) {
  // The line end may be CR CR LF, so a longest line needs two bytes more before its line feed.
  constexpr std::size_t kRawMax = kBatchLineMax + 2;
  std::size_t scanned = 0;  // bytes after begin_ searched for a line feed
  std::size_t length = 0, consumed = 0;
  for (;;) {
    const char* start = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    if (const void* feed = std::memchr(start + scanned, '\n', available - scanned)) {
      length = static_cast<std::size_t>(static_cast<const char*>(feed) - start);
      consumed = length + 1;
      break;
    }
    scanned = available;
    if (available > kRawMax) {
      ++number_;
      return Status::TooLong;
    }
    if (Fill()) continue;
    if (failed_) return Status::Failed;
    if (available == 0) return Status::End;
    length = consumed = available;  // the last line needs no line end
    break;
  }
  ++number_;
  const char* start = buffer_.data() + begin_;
  while (length > 0 && start[length - 1] == '\r') --length;
  if (length > kBatchLineMax || consumed > kRawMax + 1) return Status::TooLong;
  line.assign(start, length);
  begin_ += consumed;
  return Status::Line;
}

}  // namespace tonplot
