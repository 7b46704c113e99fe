#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/files/byte_source.h"

namespace tonplot {

// The longest batch line, not counting its line end: longer ones are refused, so reading a batch
// never holds more than a few lines of text, whatever its input (/dev/zero holds one endless line).
inline constexpr std::size_t kBatchLineMax = 65536;

// The lines of a batch, read a chunk at a time from a file descriptor.
class BatchLines {
 public:
  enum class Status { Line, End, TooLong, Failed };

  // Reads from `fd`, which stays the caller's; a descriptor without data yet (a non-blocking pipe)
  // is waited for, as a pipe's reader does.
  explicit BatchLines(int fd);

  // The next line without its line feed and the carriage returns before it (CR LF and CR CR LF
  // ends read as LF). TooLong when it holds more than kBatchLineMax bytes, Failed on a read error.
  Status Next(std::string& line);

  // The number of the line Next returned last, counted from 1.
  std::uint64_t Number() const { return number_; }

 private:
  // Reads more bytes behind the unread ones; false at the end of the input or on an error.
  bool Fill();
  bool ReadSome();

  std::unique_ptr<ByteSource> source_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool failed_ = false;
  std::uint64_t number_ = 0;
};

}  // namespace tonplot
