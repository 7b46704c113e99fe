#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/diagram/diagram_canvas.h"

namespace tonplot {

// How hard a PNG's image data is squeezed, all to the same pixels: `Fast` is our own matcher over
// the distances a diagram repeats at, `Small` and `Smallest` a general deflate at a middle level
// and at its highest.
enum class PngCompression { Fast, Small, Smallest };

// Turns canvases into PNG files: an 8-bit palette image when the picture has at most 256
// colours (a diagram without text has a handful), else 24-bit RGB. It keeps its buffers from
// one picture for the next, so a run of pictures allocates them once.
class PngEncoder {
 public:
  PngEncoder();
  ~PngEncoder();
  PngEncoder(PngEncoder&&) noexcept;
  PngEncoder& operator=(PngEncoder&&) noexcept;

  // The file's bytes, valid until the next call; empty on failure.
  std::string_view Encode(const DiagramCanvas& canvas, PngCompression compression = PngCompression::Small);
  // The same for `width` x `height` pixels laid out row by row as a canvas holds them.
  std::string_view Encode(const TColor* pixels, int width, int height, PngCompression compression);

 private:
  // The pixels being encoded.
  struct Source {
    const TColor* pixels = nullptr;
    std::size_t width = 0;
    std::size_t height = 0;
  };
  bool ToPaletteRows(const Source& source);
  void ToRgbRows(const Source& source);
  std::size_t Deflate(const std::vector<std::uint8_t>& rows, std::size_t pixelBytes, std::size_t width,
                      PngCompression compression);
  void AppendChunk(const char* type, const std::uint8_t* data, std::size_t size);

  // The image data before compression, each row a filter-type byte and its pixels; a buffer for
  // each form keeps its size from one picture to the next, so neither is cleared again.
  std::vector<std::uint8_t> indexRows_;
  std::vector<std::uint8_t> rgbRows_;
  std::vector<std::uint8_t> palette_;  // red, green, blue per entry
  std::vector<std::uint8_t> deflated_;
  std::vector<std::uint8_t> file_;
  // The general deflate's state for each of its two levels, made when first asked for.
  struct Compressors;
  std::unique_ptr<Compressors> compressors_;
};

}  // namespace tonplot
