#pragma once

// The bytes of an export as the converter reads them: a byte-order mark taken (UTF-8, or UTF-16
// LE or BE, which is turned into UTF-8), CR LF, LF and a lone CR each one line end, the text
// ended at a 0x1A byte, and a NUL byte anywhere else refusing the file as binary.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/byte_source.h"

namespace tonplot {

// Lines longer than this refuse the file, so that memory stays within a few lines.
inline constexpr std::size_t kExportLineCap = std::size_t{1} << 20;

class ExportTextSource : public ByteSource {
 public:
  explicit ExportTextSource(ByteSource& in) : in_(in) {}
  std::size_t Read(char* buffer, std::size_t capacity) override;
  bool Failed() const override { return binary_ || in_.Failed(); }
  bool Binary() const { return binary_; }
  bool Utf16() const { return encoding_ == Encoding::Utf16Le || encoding_ == Encoding::Utf16Be; }

 private:
  enum class Encoding { Unknown, Utf8, Utf16Le, Utf16Be };
  std::size_t ReadRaw(char* buffer, std::size_t capacity);
  std::size_t ReadUtf16(char* buffer, std::size_t capacity);
  std::size_t Clean(char* buffer, std::size_t n);

  ByteSource& in_;
  Encoding encoding_ = Encoding::Unknown;
  std::string start_;           // bytes read to find the byte-order mark, not yet handed on
  std::vector<char> raw_;       // UTF-16 bytes, read before they are turned into UTF-8
  std::size_t rawKept_ = 0;     // an odd byte or a high surrogate's two bytes kept
  bool lastWasReturn_ = false;  // the last byte handed on was a carriage return's line feed
  bool ended_ = false, binary_ = false;
};

// The text of an export a chunk at a time: complete lines handed on, the rest kept for the next
// chunk, each byte looked at a bounded number of times.
class ExportChunkReader {
 public:
  explicit ExportChunkReader(ByteSource& in);

  // The next run of complete lines (the last may lack its line feed), followed in memory by a
  // line feed and `kPadding` readable bytes; false at the end, or with `failed` on a read error
  // or `tooLong` when a line passes kExportLineCap.
  bool Next(std::string_view& lines, bool& failed, bool& tooLong);

  static constexpr std::size_t kPadding = 16;

 private:
  void Restore();

  ByteSource& in_;
  std::vector<char> buffer_;
  std::size_t kept_ = 0, size_ = 0, complete_ = 0;
  char saved_ = '\0';
  bool last_ = false;
};

// Reads all of `in` into `bytes` as they are, stopping at a NUL byte (a binary file is not
// kept whole); false on a read error.
bool ReadAllBytes(ByteSource& in, std::string& bytes);

}  // namespace tonplot
