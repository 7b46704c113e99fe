#include "programs/tonplot-render/batch_lines.h"

#include <cstring>

namespace tonplot {

namespace {

constexpr std::size_t kChunk = 65536;

}  // namespace

BatchLines::BatchLines(int fd) : source_(std::make_unique<DescriptorSource>(fd)), buffer_(kBatchLineMax + 3 + kChunk) {}

bool BatchLines::ReadSome() {
  const std::size_t n = source_->Read(buffer_.data() + end_, buffer_.size() - end_);
  end_ += n;
  failed_ = source_->Failed();
  return n > 0;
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
