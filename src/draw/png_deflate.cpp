#include "draw/png_deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include <libdeflate.h>

namespace tonplot {

namespace {

constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr std::size_t kWindow = 32768;
constexpr int kEndOfBlock = 256;

// A code as it goes into the stream: `count` bits, the first one lowest.
struct Code {
  std::uint32_t bits = 0;
  int count = 0;
};

// Huffman codes are defined from their first bit, the stream is filled from the lowest bit.
constexpr std::uint32_t Reversed(std::uint32_t code, int count) {
  std::uint32_t reversed = 0;
  for (int i = 0; i < count; ++i, code >>= 1) reversed = reversed << 1 | (code & 1);
  return reversed;
}

// Deflate's fixed literal/length codes, and for every match length its symbol's code with the
// extra bits behind it.
struct FixedCodes {
  std::array<Code, 288> literal{};
  std::array<Code, kMaxMatch + 1> length{};

  constexpr FixedCodes() {
    for (std::uint32_t v = 0; v < literal.size(); ++v) {
      const int count = v < 144 ? 8 : v < 256 ? 9 : v < 280 ? 7 : 8;
      const std::uint32_t code = v < 144 ? 0x30 + v : v < 256 ? 0x190 + v - 144 : v < 280 ? v - 256 : 0xC0 + v - 280;
      literal[v] = {Reversed(code, count), count};
    }
    constexpr std::array<std::uint32_t, 29> base = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr std::array<int, 29> extra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    for (std::uint32_t n = kMinMatch; n <= kMaxMatch; ++n) {
      std::size_t s = base.size() - 1;
      while (base[s] > n) --s;
      const Code symbol = literal[257 + s];
      length[n] = {symbol.bits | (n - base[s]) << symbol.count, symbol.count + extra[s]};
    }
  }
};
constexpr FixedCodes kCodes;

// The fixed five-bit distance code of 1 ... 32768 with its extra bits behind it.
Code DistanceCode(std::size_t distance) {
  const auto d = static_cast<std::uint32_t>(distance - 1);
  if (d < 4) return {Reversed(d, 5), 5};
  const int top = static_cast<int>(std::bit_width(d)) - 1;  // d lies in [2^top, 2^(top+1))
  const int extra = top - 1;
  const std::uint32_t symbol = 2 * static_cast<std::uint32_t>(top) + (d >> extra & 1);
  return {Reversed(symbol, 5) | (d & ((1u << extra) - 1)) << 5, 5 + extra};
}

class BitWriter {
 public:
  explicit BitWriter(std::uint8_t* out) : out_(out) {}

  // `code.count` is at most 31, so the store below leaves room for the next code.
  void Put(Code code) {
    pending_ |= std::uint64_t{code.bits} << filled_;
    filled_ += code.count;
    if (filled_ < 32) return;
    for (int i = 0; i < 4; ++i) *out_++ = static_cast<std::uint8_t>(pending_ >> (8 * i));
    pending_ >>= 32;
    filled_ -= 32;
  }

  // Writes the last bits, padded to a whole byte; returns the end.
  std::uint8_t* Finish() {
    for (; filled_ > 0; filled_ -= 8, pending_ >>= 8) *out_++ = static_cast<std::uint8_t>(pending_);
    return out_;
  }

 private:
  std::uint8_t* out_;
  std::uint64_t pending_ = 0;
  int filled_ = 0;
};

// How many of the first `most` bytes at a and b agree, eight at a time.
std::size_t CommonLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t most) {
  std::size_t n = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; n + 8 <= most; n += 8) {
      std::uint64_t x = 0, y = 0;
      std::memcpy(&x, a + n, 8);
      std::memcpy(&y, b + n, 8);
      if (x != y) return n + static_cast<std::size_t>(std::countr_zero(x ^ y) / 8);
    }
  }
  while (n < most && a[n] == b[n]) ++n;
  return n;
}

void PutBigEndian(std::uint8_t* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

}  // namespace

std::size_t DeflatePictureRows(const std::uint8_t* data, std::size_t size, std::size_t pixelBytes, std::size_t rowBytes,
                               std::vector<std::uint8_t>& out) {
  // At most nine bits a byte, plus the zlib header, the block's ends and the checksum. The
  // buffer only grows, so a run of pictures does not clear it again for each.
  const std::size_t bound = size + size / 8 + 16;
  if (out.size() < bound) out.resize(bound);
  out[0] = 0x78;  // deflate with a 32 KiB window
  out[1] = 0x01;  // the fastest kind of compression; the pair is a multiple of 31
  BitWriter bits(out.data() + 2);
  bits.Put({0b011, 3});  // the last block, fixed codes
  std::array<std::size_t, 3> distances{};
  std::array<Code, 3> distanceCodes{};
  std::size_t candidates = 0;
  for (const std::size_t d : {pixelBytes, rowBytes, 2 * rowBytes}) {
    if (d == 0 || d > kWindow) continue;
    distances[candidates] = d;
    distanceCodes[candidates++] = DistanceCode(d);
  }
  // A repeat is followed as far as it goes and sent as several matches; the distance that
  // repeated last is tried first, since an area tends to repeat the same way on.
  std::size_t last = 0;
  for (std::size_t i = 0; i < size;) {
    std::size_t best = 0, bestAt = 0;
    for (std::size_t n = 0; n < candidates; ++n) {
      const std::size_t c = (last + n) % candidates;
      if (distances[c] > i) continue;
      const std::size_t length = CommonLength(data + i, data + i - distances[c], size - i);
      if (length > best) {
        best = length;
        bestAt = c;
      }
      if (best > kMaxMatch) break;
    }
    if (best < kMinMatch) {
      bits.Put(kCodes.literal[data[i]]);
      ++i;
      continue;
    }
    last = bestAt;
    i += best;
    for (; best > kMaxMatch; best -= std::min(kMaxMatch, best - kMinMatch)) {
      bits.Put(kCodes.length[std::min(kMaxMatch, best - kMinMatch)]);
      bits.Put(distanceCodes[bestAt]);
    }
    bits.Put(kCodes.length[best]);
    bits.Put(distanceCodes[bestAt]);
  }
  bits.Put(kCodes.literal[kEndOfBlock]);
  std::uint8_t* end = bits.Finish();
  PutBigEndian(end, size == 0 ? 1u : libdeflate_adler32(1, data, size));
  return static_cast<std::size_t>(end + 4 - out.data());
}

}  // namespace tonplot
