#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tonplot {

// A stream of bytes read in chunks, so large files never have to fit in memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `capacity` bytes into `buffer`; returns 0 at the end of the data.
  virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
  // True when reading stopped on an error rather than at the end of the data.
  virtual bool Failed() const { return false; }
};

// Bytes held in memory (tests, fuzzing).
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Read(char* buffer, std::size_t capacity) override;

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// Reads a descriptor that stays the caller's (standard input, a batch file); one without data
// yet (a non-blocking pipe whose writer is late) is waited for, as a pipe's reader should.
class DescriptorSource : public ByteSource {
 public:
  explicit DescriptorSource(int fd) : fd_(fd) {}
  std::size_t Read(char* buffer, std::size_t capacity) override;
  bool Failed() const override { return failed_; }

 private:
  int fd_;
  bool failed_ = false;
};

// Opens a file for reading, regular files only and without ever blocking (a FIFO, a device or
// a directory gives null, as does a file that cannot be opened). A read that would wait for
// data stops with Failed().
std::unique_ptr<ByteSource> OpenRegularFile(const std::string& path);

}  // namespace tonplot
