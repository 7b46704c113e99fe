#pragma once

#include <string>
#include <vector>

#include "core/response/response_slot.h"

namespace tonplot {

// One drawing operation as the canvas was asked for it, in image pixels: what a vector backend
// replays so that it shows what the raster shows.
struct DrawOp {
  enum class Kind {
    Line,       // a solid pen from (x0, y0) to (x1, y1), the end pixel excluded
    Dot,        // the single pixel (x0, y0): set pixels and the dots of a dotted pen
    Rectangle,  // x0 ... x1-1, y0 ... y1-1 filled with `fill` and outlined with `color`
    Text,       // `text` in `color` with its box x0 ... x1-1, y0 ... y1-1 filled with `fill`
  };
  Kind kind = Kind::Line;
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  TColor color = 0;
  TColor fill = 0;
  std::string text;
};

using DisplayList = std::vector<DrawOp>;

}  // namespace tonplot
