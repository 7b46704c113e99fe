#include "core/convert/export_text.h"

#include <algorithm>
#include <cstring>

namespace tonplot {

namespace {

constexpr std::size_t kChunk = 64 << 10;

// Writes the code point `c` as UTF-8; returns the end.
char* WriteUtf8(char* out, unsigned c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

std::size_t ExportTextSource::ReadRaw(char* buffer, std::size_t capacity) {
  if (!start_.empty()) {
    const std::size_t n = std::min(capacity, start_.size());
    std::memcpy(buffer, start_.data(), n);
    start_.erase(0, n);
    return n;
  }
  return in_.Read(buffer, capacity);
}

std::size_t ExportTextSource::ReadUtf16(char* buffer, std::size_t capacity) {
  // Each two bytes give at most three; four bytes of a surrogate pair give four.
  const std::size_t want = std::max<std::size_t>(capacity / 3 & ~std::size_t{1}, 4);
  if (raw_.size() < want + 4) raw_.resize(want + 4);
  std::size_t have = rawKept_;
  for (;;) {
    const std::size_t n = ReadRaw(raw_.data() + have, want - std::min(want, have) + 2);
    have += n;
    if (n == 0 || have >= 4) break;
  }
  const bool little = encoding_ == Encoding::Utf16Le;
  char* out = buffer;
  std::size_t i = 0;
  auto unit = [&](std::size_t at) {
    const auto a = static_cast<unsigned char>(raw_[at]), b = static_cast<unsigned char>(raw_[at + 1]);
    return little ? unsigned{a} | unsigned{b} << 8 : unsigned{a} << 8 | unsigned{b};
  };
  while (i + 2 <= have && static_cast<std::size_t>(out - buffer) + 4 <= capacity) {
    unsigned c = unit(i);
    if (c >= 0xD800 && c < 0xDC00) {
      if (i + 4 > have) break;  // the low half comes with the next read
      const unsigned low = unit(i + 2);
      c = low >= 0xDC00 && low < 0xE000 ? 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00) : 0xFFFD;
      i += low >= 0xDC00 && low < 0xE000 ? 4 : 2;
    } else {
      i += 2;
    }
    out = WriteUtf8(out, c == 0 ? 0 : c);
  }
  rawKept_ = have - i;
  std::memmove(raw_.data(), raw_.data() + i, rawKept_);
  return static_cast<std::size_t>(out - buffer);
}

std::size_t ExportTextSource::Clean(char* buffer, std::size_t n) {
  if (const void* eof = std::memchr(buffer, '\x1a', n)) {
    n = static_cast<std::size_t>(static_cast<const char*>(eof) - buffer);
    ended_ = true;
  }
  if (std::memchr(buffer, '\0', n) != nullptr) {
    binary_ = ended_ = true;
    return 0;
  }
  const bool hasReturn = std::memchr(buffer, '\r', n) != nullptr;
  if (!hasReturn && !lastWasReturn_) return n;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = buffer[i];
    if (c == '\n' && lastWasReturn_) {
      lastWasReturn_ = false;
      continue;
    }
    lastWasReturn_ = c == '\r';
    buffer[kept++] = c == '\r' ? '\n' : c;
  }
  return kept;
}

std::size_t ExportTextSource::Read(char* buffer, std::size_t capacity) {
  if (ended_ || capacity == 0) return 0;
  if (encoding_ == Encoding::Unknown) {
    char head[4];
    std::size_t got = 0;
    for (std::size_t n; got < sizeof head && (n = in_.Read(head + got, sizeof head - got)) > 0;) got += n;
    start_.assign(head, got);
    encoding_ = Encoding::Utf8;
    if (start_.rfind("\xEF\xBB\xBF", 0) == 0) {
      start_.erase(0, 3);
    } else if (start_.rfind("\xFF\xFE", 0) == 0) {
      encoding_ = Encoding::Utf16Le;
      start_.erase(0, 2);
    } else if (start_.rfind("\xFE\xFF", 0) == 0) {
      encoding_ = Encoding::Utf16Be;
      start_.erase(0, 2);
    }
  }
  for (;;) {
    const std::size_t n = Utf16() ? ReadUtf16(buffer, capacity) : ReadRaw(buffer, capacity);
    if (n == 0) return 0;
    const std::size_t kept = Clean(buffer, n);
    // A chunk that held only the line feed of a CR LF split between two reads gives nothing.
    if (kept > 0 || ended_) return kept;
  }
}

ExportChunkReader::ExportChunkReader(ByteSource& in) : in_(in), buffer_(kChunk + 1 + kPadding) {}

void ExportChunkReader::Restore() {
  if (size_ == 0 && complete_ == 0 && kept_ == 0) return;
  buffer_[complete_] = saved_;
  kept_ = size_ - complete_;
  // Only what follows the last complete line moves, once: a long line is never moved again.
  if (complete_ != 0) std::memmove(buffer_.data(), buffer_.data() + complete_, kept_);
  size_ = complete_ = 0;
}

bool ExportChunkReader::Next(std::string_view& lines, bool& failed, bool& tooLong) {
  Restore();
  if (last_) return false;
  for (;;) {
    if (kept_ > kExportLineCap) {
      tooLong = true;
      return false;
    }
    // Every read has a chunk's room, so that a read of nothing means the end.
    if (buffer_.size() - kept_ < kChunk + 1 + kPadding)
      buffer_.resize(std::max(buffer_.size() * 2, kept_ + kChunk + 1 + kPadding));
    const std::size_t n = in_.Read(buffer_.data() + kept_, buffer_.size() - kept_ - 1 - kPadding);
    failed = n == 0 && in_.Failed();
    last_ = n == 0;
    // Only the new bytes are searched: a line that grows over many reads is looked at once.
    const void* lastFeed = n == 0 ? nullptr : ::memrchr(buffer_.data() + kept_, '\n', n);
    size_ = kept_ + n;
    if (lastFeed != nullptr || last_) {
      complete_ = last_ ? size_ : static_cast<std::size_t>(static_cast<const char*>(lastFeed) - buffer_.data()) + 1;
      // The line that was kept ends in this read; it may be longer than the cap by then.
      const void* firstFeed = kept_ == 0 ? nullptr : std::memchr(buffer_.data() + kept_, '\n', n);
      const std::size_t firstEnd =
          firstFeed == nullptr ? size_ : static_cast<std::size_t>(static_cast<const char*>(firstFeed) - buffer_.data());
      if (firstEnd > kExportLineCap) {
        tooLong = true;
        return false;
      }
      break;
    }
    kept_ = size_;
  }
  saved_ = buffer_[complete_];
  buffer_[complete_] = '\n';
  lines = std::string_view(buffer_.data(), complete_);
  return !failed;
}

bool ReadAllBytes(ByteSource& in, std::string& bytes) {
  constexpr std::size_t kStep = 1 << 20;
  for (;;) {
    const std::size_t size = bytes.size();
    bytes.resize(size + kStep);
    const std::size_t n = in.Read(bytes.data() + size, kStep);
    bytes.resize(size + n);
    if (n == 0) return !in.Failed();
    if (std::memchr(bytes.data() + size, '\0', n) != nullptr) return true;
  }
}

}  // namespace tonplot
