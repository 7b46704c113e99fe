#pragma once

#include <cstdint>
#include <vector>

#include "core/interaction/tonplot_state.h"

namespace tonplot::bench {

struct Segment {
  int x0, y0, x1, y1;
};

// The line segments the redraw draws for the curves of `state`, found by the same walk over the
// grid (smoothing, mapping, inside test), for a baseline that draws them without the program.
std::vector<Segment> CurveSegments(const TonplotState& state);

// The least a redraw can do: fill the raster and draw each segment with a plain Bresenham walk.
void BaselineRedraw(std::uint32_t* raster, int width, int height, const std::vector<Segment>& segments);

}  // namespace tonplot::bench
