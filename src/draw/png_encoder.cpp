#include "draw/png_encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include <libdeflate.h>

#include "draw/png_deflate.h"

namespace tonplot {

namespace {

constexpr std::size_t kPaletteSize = 256;
// A chunk's length field holds at most 2^31 - 1.
constexpr std::size_t kMaxChunkData = 0x7FFFFFFF;
constexpr std::uint8_t kFilterNone = 0;
constexpr std::uint8_t kColourTypeRgb = 2;
constexpr std::uint8_t kColourTypePalette = 3;
constexpr int kSmallLevel = 6;
constexpr int kSmallestLevel = 12;

// Colour to palette index by open addressing; four times the palette's size keeps probes short.
class PaletteIndex {
 public:
  PaletteIndex() { keys_.fill(kEmpty); }

  // The colour's index, a new one when it is new, or -1 when the palette is full.
  int Find(std::uint32_t rgb, std::vector<std::uint8_t>& palette) {
    std::size_t at = (rgb * 2654435761u) >> 22 & (kSlots - 1);
    while (keys_[at] != rgb) {
      if (keys_[at] == kEmpty) {
        if (count_ == kPaletteSize) return -1;
        keys_[at] = rgb;
        indices_[at] = static_cast<std::uint8_t>(count_++);
        palette.insert(palette.end(),
                       {static_cast<std::uint8_t>(rgb & 0xFF), static_cast<std::uint8_t>(rgb >> 8 & 0xFF),
                        static_cast<std::uint8_t>(rgb >> 16 & 0xFF)});
        break;
      }
      at = (at + 1) & (kSlots - 1);
    }
    return indices_[at];
  }

 private:
  static constexpr std::size_t kSlots = 4 * kPaletteSize;
  // No colour has bits above the low 24 once masked, so this key marks a free slot.
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  std::array<std::uint32_t, kSlots> keys_{};
  std::array<std::uint8_t, kSlots> indices_{};
  std::size_t count_ = 0;
};

void PutBigEndian(std::uint8_t* out, std::uint32_t value) {
  out[0] = static_cast<std::uint8_t>(value >> 24);
  out[1] = static_cast<std::uint8_t>(value >> 16);
  out[2] = static_cast<std::uint8_t>(value >> 8);
  out[3] = static_cast<std::uint8_t>(value);
}

}  // namespace

// Rows of palette indices, or false at the first colour too many; a diagram with text gets there
// in its first rows, so a picture is scanned about once whichever form it takes.
bool PngEncoder::ToPaletteRows(const Source& source) {
  const TColor* pixel = source.pixels;
  indexRows_.resize(source.height * (source.width + 1));
  palette_.clear();
  PaletteIndex index;
  // Runs of one colour are the rule, so the last colour is tested before the table.
  std::uint32_t last = 0xFFFFFFFFu;  // no colour: it has bits above the low 24
  std::uint8_t lastIndex = 0;
  std::uint8_t* out = indexRows_.data();
  for (std::size_t y = 0; y < source.height; ++y) {
    *out++ = kFilterNone;
    for (std::size_t x = 0; x < source.width; ++x, ++pixel) {
      const std::uint32_t rgb = *pixel & 0xFFFFFFu;
      if (rgb != last) {
        const int found = index.Find(rgb, palette_);
        if (found < 0) return false;
        last = rgb;
        lastIndex = static_cast<std::uint8_t>(found);
      }
      *out++ = lastIndex;
    }
  }
  return true;
}

void PngEncoder::ToRgbRows(const Source& source) {
  const std::size_t width = source.width;
  rgbRows_.resize(source.height * (3 * width + 1));
  const TColor* __restrict pixel = source.pixels;
  std::uint8_t* __restrict out = rgbRows_.data();
  for (std::size_t y = 0; y < source.height; ++y) {
    *out++ = kFilterNone;
    std::size_t x = 0;
    if constexpr (std::endian::native == std::endian::little) {
      // Four pixels make three words, their bytes already in red, green, blue order; each word is
      // stored on its own, since two stores read back as one wider load would stall on forwarding.
      for (; x + 4 <= width; x += 4, pixel += 4, out += 12) {
        const std::uint32_t p0 = pixel[0] & 0xFFFFFFu, p1 = pixel[1] & 0xFFFFFFu;
        const std::uint32_t p2 = pixel[2] & 0xFFFFFFu, p3 = pixel[3] & 0xFFFFFFu;
        const std::uint32_t w0 = p0 | p1 << 24, w1 = p1 >> 8 | p2 << 16, w2 = p2 >> 16 | p3 << 8;
        std::memcpy(out, &w0, 4);
        std::memcpy(out + 4, &w1, 4);
        std::memcpy(out + 8, &w2, 4);
      }
    }
    for (; x < width; ++x, ++pixel, out += 3) {
      const TColor c = *pixel;
      out[0] = static_cast<std::uint8_t>(c & 0xFF);
      out[1] = static_cast<std::uint8_t>(c >> 8 & 0xFF);
      out[2] = static_cast<std::uint8_t>(c >> 16 & 0xFF);
    }
  }
}

void PngEncoder::AppendChunk(const char* type, const std::uint8_t* data, std::size_t size) {
  std::uint8_t head[8];
  PutBigEndian(head, static_cast<std::uint32_t>(size));
  std::memcpy(head + 4, type, 4);
  file_.insert(file_.end(), head, head + 8);
  if (size > 0) file_.insert(file_.end(), data, data + size);
  // libdeflate takes a null buffer for a request of the CRC's start value, so an empty chunk
  // adds nothing after its type.
  std::uint32_t sum = libdeflate_crc32(0, head + 4, 4);
  if (size > 0) sum = libdeflate_crc32(sum, data, size);
  std::uint8_t crc[4];
  PutBigEndian(crc, sum);
  file_.insert(file_.end(), crc, crc + 4);
}

struct PngEncoder::Compressors {
  Compressors() = default;
  Compressors(const Compressors&) = delete;
  Compressors& operator=(const Compressors&) = delete;
  ~Compressors() {
    for (libdeflate_compressor* c : levels)
      if (c) libdeflate_free_compressor(c);
  }
  // Small and Smallest, in that order.
  std::array<libdeflate_compressor*, 2> levels{};
};

PngEncoder::PngEncoder() = default;
PngEncoder::~PngEncoder() = default;
PngEncoder::PngEncoder(PngEncoder&&) noexcept = default;
PngEncoder& PngEncoder::operator=(PngEncoder&&) noexcept = default;

// The zlib stream of the rows in deflated_; 0 when it could not be made.
std::size_t PngEncoder::Deflate(const std::vector<std::uint8_t>& rows, std::size_t pixelBytes, std::size_t width,
                                PngCompression compression) {
  if (compression == PngCompression::Fast)
    return DeflatePictureRows(rows.data(), rows.size(), pixelBytes, 1 + pixelBytes * width, deflated_);
  // Level 6 gives a diagram in about half of the fast form's bytes at a small part of the highest
  // level's time; 12 is the highest.
  const bool smallest = compression == PngCompression::Smallest;
  if (!compressors_) compressors_ = std::make_unique<Compressors>();
  libdeflate_compressor*& compressor = compressors_->levels[smallest ? 1 : 0];
  if (!compressor) compressor = libdeflate_alloc_compressor(smallest ? kSmallestLevel : kSmallLevel);
  if (!compressor) return 0;
  const std::size_t bound = libdeflate_zlib_compress_bound(compressor, rows.size());
  if (deflated_.size() < bound) deflated_.resize(bound);
  return libdeflate_zlib_compress(compressor, rows.data(), rows.size(), deflated_.data(), deflated_.size());
}

std::string_view PngEncoder::Encode(const DiagramCanvas& canvas, PngCompression compression) {
  return Encode(canvas.Raster().data(), canvas.Width(), canvas.Height(), compression);
}

std::string_view PngEncoder::Encode(const TColor* pixels, int width, int height, PngCompression compression) {
  if (width <= 0 || height <= 0) return {};
  const Source source{pixels, static_cast<std::size_t>(width), static_cast<std::size_t>(height)};
  const bool paletted = ToPaletteRows(source);
  if (!paletted) ToRgbRows(source);
  const std::size_t deflatedSize =
      Deflate(paletted ? indexRows_ : rgbRows_, paletted ? 1 : 3, source.width, compression);
  if (deflatedSize == 0) return {};

  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  file_.assign(kSignature, kSignature + 8);
  std::uint8_t header[13] = {};
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header + 4, static_cast<std::uint32_t>(height));
  header[8] = 8;  // bits per sample; compression, filter method and interlace stay 0
  header[9] = paletted ? kColourTypePalette : kColourTypeRgb;
  AppendChunk("IHDR", header, sizeof header);
  if (paletted) AppendChunk("PLTE", palette_.data(), palette_.size());
  for (std::size_t at = 0; at < deflatedSize; at += kMaxChunkData)
    AppendChunk("IDAT", deflated_.data() + at, std::min(kMaxChunkData, deflatedSize - at));
  AppendChunk("IEND", nullptr, 0);
  return {reinterpret_cast<const char*>(file_.data()), file_.size()};
}

}  // namespace tonplot
