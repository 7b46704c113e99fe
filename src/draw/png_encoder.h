#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/diagram/diagram_canvas.h"

namespace tonplot {

// Turns canvases into PNG files: an 8-bit palette image when the picture has at most 256
// colours (a diagram without text has a handful), else 24-bit RGB. It keeps its buffers from
// one picture for the next, so a run of pictures allocates them once.
class PngEncoder {
 public:
  // The file's bytes, valid until the next call; empty on failure.
  std::string_view Encode(const DiagramCanvas& canvas);

 private:
  bool ToPaletteRows(const DiagramCanvas& canvas);
  void ToRgbRows(const DiagramCanvas& canvas);
  void AppendChunk(const char* type, const std::uint8_t* data, std::size_t size);

  // The image data before compression, each row a filter-type byte and its pixels; a buffer for
  // each form keeps its size from one picture to the next, so neither is cleared again.
  std::vector<std::uint8_t> indexRows_;
  std::vector<std::uint8_t> rgbRows_;
  std::vector<std::uint8_t> palette_;  // red, green, blue per entry
  std::vector<std::uint8_t> deflated_;
  std::vector<std::uint8_t> file_;
};

}  // namespace tonplot
