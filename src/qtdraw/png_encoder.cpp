#include "qtdraw/png_encoder.h"

#include <csetjmp>
#include <cstdint>
#include <vector>

#include <png.h>

namespace tonplot {

namespace {

constexpr std::size_t kPaletteSize = 256;
// zlib's fastest level keeps most of the size gain of the default level at a fraction of its time.
constexpr int kZlibLevel = 1;

// The picture as rows of palette indices with their colours, or nothing when it has more colours
// than a palette holds.
bool ToPalette(const DiagramCanvas& canvas, std::vector<std::uint8_t>& indices, std::vector<png_color>& palette) {
  const std::vector<TColor>& raster = canvas.Raster();
  std::vector<TColor> colours;
  indices.resize(raster.size());
  // Runs of one colour are the rule, so the last colour found is tried first.
  std::size_t last = 0;
  for (std::size_t i = 0; i < raster.size(); ++i) {
    const TColor c = raster[i];
    if (last >= colours.size() || colours[last] != c) {
      last = 0;
      while (last < colours.size() && colours[last] != c) ++last;
      if (last == colours.size()) {
        if (colours.size() == kPaletteSize) return false;
        colours.push_back(c);
      }
    }
    indices[i] = static_cast<std::uint8_t>(last);
  }
  palette.clear();
  for (TColor c : colours)
    palette.push_back({static_cast<png_byte>(c & 0xFF), static_cast<png_byte>((c >> 8) & 0xFF),
                       static_cast<png_byte>((c >> 16) & 0xFF)});
  return true;
}

void ToRgb(const DiagramCanvas& canvas, std::vector<std::uint8_t>& rgb) {
  const std::vector<TColor>& raster = canvas.Raster();
  rgb.resize(raster.size() * 3);
  for (std::size_t i = 0; i < raster.size(); ++i) {
    rgb[3 * i] = static_cast<std::uint8_t>(raster[i] & 0xFF);
    rgb[3 * i + 1] = static_cast<std::uint8_t>((raster[i] >> 8) & 0xFF);
    rgb[3 * i + 2] = static_cast<std::uint8_t>((raster[i] >> 16) & 0xFF);
  }
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

void NoFlush(png_structp) {}

// libpng reports errors by longjmp, so everything with a destructor lives in the caller.
bool Encode(png_structp png, png_infop info, QByteArray* out, int width, int height, const std::uint8_t* pixels,
            const std::vector<png_color>* palette, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, AppendBytes, NoFlush);
  png_set_compression_level(png, kZlibLevel);
  // A diagram is flat areas and thin lines: row filters gain little and cost a pass each.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  const std::size_t channels = palette != nullptr ? 1 : 3;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               palette != nullptr ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  if (palette != nullptr) png_set_PLTE(png, info, palette->data(), static_cast<int>(palette->size()));
  for (int y = 0; y < height; ++y)
    rows[y] = const_cast<png_bytep>(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * channels);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

}  // namespace

QByteArray EncodePng(const DiagramCanvas& canvas) {
  if (canvas.Width() == 0 || canvas.Height() == 0) return {};
  std::vector<std::uint8_t> pixels;
  std::vector<png_color> palette;
  const bool paletted = ToPalette(canvas, pixels, palette);
  if (!paletted) ToRgb(canvas, pixels);
  std::vector<png_bytep> rows(static_cast<std::size_t>(canvas.Height()));
  QByteArray out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return {};
  png_infop info = png_create_info_struct(png);
  const bool ok = info != nullptr && Encode(png, info, &out, canvas.Width(), canvas.Height(), pixels.data(),
                                            paletted ? &palette : nullptr, rows.data());
  png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
  return ok ? out : QByteArray();
}

}  // namespace tonplot
