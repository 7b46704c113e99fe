#include "core/diagram/diagram_canvas.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tonplot {

namespace {

// The smallest i >= 0 with origin + step * i >= low (step is +1 or -1 and points towards low).
long long FirstStepReaching(long long origin, int step, long long low, long long high) {
  if (step > 0) return origin >= low ? 0 : low - origin;
  return origin <= high ? 0 : origin - high;
}

// The largest i with origin + step * i still inside low ... high.
long long LastStepInside(long long origin, int step, long long low, long long high) {
  return step > 0 ? high - origin : origin - low;
}

// What a line walk draws into: the raster, the pen's colour and dot pattern.
struct LineWalk {
  TColor* raster;
  int width;
  int height;
  TColor color;
  bool dotted;
  long long dotPhase;
};

// Both ends on the raster: so is every pixel between them, and the walk needs no clipping.
void WalkOnRaster(const LineWalk& w, long long x0, long long y0, long long dx, long long dy) {
  const long long adx = std::llabs(dx), ady = std::llabs(dy);
  const bool xMajor = adx >= ady;
  const int majorLen = static_cast<int>(xMajor ? adx : ady), minorLen = static_cast<int>(xMajor ? ady : adx);
  const std::ptrdiff_t rowStep = (dy >= 0 ? 1 : -1) * static_cast<std::ptrdiff_t>(w.width);
  const std::ptrdiff_t columnStep = dx >= 0 ? 1 : -1;
  const std::ptrdiff_t majorStep =
      xMajor ? (dx > 0 ? 1 : -1) : (dy > 0 ? 1 : -1) * static_cast<std::ptrdiff_t>(w.width);
  const std::ptrdiff_t minorStep = xMajor ? rowStep : columnStep;
  TColor* p = w.raster + y0 * w.width + x0;
  const TColor color = w.color;
  const bool dotted = w.dotted;
  // The rounded minor offset steps up when twice the remainder first reaches the major length.
  int remainder = 0;
  bool rounded = false;
  for (int i = 0; i < majorLen; ++i) {
    if (!dotted || ((w.dotPhase + i) & 1) == 0) p[rounded ? minorStep : 0] = color;
    p += majorStep;
    remainder += minorLen;
    if (remainder >= majorLen) {
      remainder -= majorLen;
      p += minorStep;
    }
    rounded = 2 * remainder >= majorLen;
  }
}

// Pixel i lies i steps along the major axis and round(i * minor / major) along the minor one;
// `plot(column, row)` sets each pixel the walk draws.
template <typename Plot>
void WalkClipped(const LineWalk& w, long long x0, long long y0, long long dx, long long dy, Plot plot) {
  const long long adx = std::llabs(dx), ady = std::llabs(dy);
  const long long steps = std::max(adx, ady);
  const bool xMajor = adx >= ady;
  const long long major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
  const long long majorLen = xMajor ? adx : ady, minorLen = xMajor ? ady : adx;
  const int majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
  const int minorStep = (xMajor ? dy : dx) >= 0 ? 1 : -1;
  const long long majorHigh = (xMajor ? w.width : w.height) - 1;
  const long long minorHigh = (xMajor ? w.height : w.width) - 1;

  // Only the steps whose major coordinate lies on the raster are visited, so any length is cheap.
  const long long first = FirstStepReaching(major0, majorStep, 0, majorHigh);
  const long long last = std::min(steps - 1, LastStepInside(major0, majorStep, 0, majorHigh));
  if (first > last) return;
  // The minor offset floor((2 i minor + major) / (2 major)) walked with a quotient and a
  // remainder of i * minor / major; both lengths are below 2^32, so i * minor fits 64 bits.
  const unsigned long long M = static_cast<unsigned long long>(majorLen);
  const unsigned long long m = static_cast<unsigned long long>(minorLen);
  const unsigned long long start = static_cast<unsigned long long>(first) * m;
  long long quotient = static_cast<long long>(start / M);
  unsigned long long remainder = start % M;
  for (long long i = first; i <= last; ++i) {
    if (!(w.dotted && ((w.dotPhase + i) & 1) != 0)) {
      const long long offset = quotient + (2 * remainder >= M ? 1 : 0);
      const long long minor = minor0 + minorStep * offset;
      if (minor >= 0 && minor <= minorHigh) {
        const long long major = major0 + majorStep * i;
        const long long row = xMajor ? minor : major, column = xMajor ? major : minor;
        plot(column, row);
      }
    }
    remainder += m;
    if (remainder >= M) {
      remainder -= M;
      ++quotient;
    }
  }
}

}  // namespace

DiagramCanvas::DiagramCanvas(int width, int height, TextRenderer& text)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      text_(text),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), clWhite) {}

DiagramCanvas::DiagramCanvas(int width, int height, TextRenderer& text, std::vector<TColor> storage)
    : width_(std::max(0, width)), height_(std::max(0, height)), text_(text), pixels_(std::move(storage)) {
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), clWhite);
}

TColor DiagramCanvas::Pixel(int x, int y) const { return OnRaster(x, y) ? pixels_[Index(x, y)] : 0; }

void DiagramCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
  dotPhase_ = 0;
}

void DiagramCanvas::LineToFar(int x, int y) {
  const bool bothOnRaster = OnRaster(penX_, penY_) && OnRaster(x, y);
  const long long x0 = penX_, y0 = penY_;
  const long long dx = static_cast<long long>(x) - x0, dy = static_cast<long long>(y) - y0;
  penX_ = x;
  penY_ = y;
  const long long steps = std::max(std::llabs(dx), std::llabs(dy));  // the start pixel up to, not including, the end
  const LineWalk walk{pixels_.data(), width_, height_, Pen.Color, Pen.Style == PenStyle::Dot, dotPhase_};
  if (bothOnRaster) WalkOnRaster(walk, x0, y0, dx, dy);
  else
    WalkClipped(walk, x0, y0, dx, dy,
                [&walk](long long column, long long row) { walk.raster[row * walk.width + column] = walk.color; });
  // The dot pattern runs on across the joints of a polyline.
  dotPhase_ += steps;
}

void DiagramCanvas::RecordDot(int x, int y, TColor c) {
  if (OnRaster(x, y)) list_->push_back({DrawOp::Kind::Dot, x, y, x + 1, y + 1, c, c, {}});
}

void DiagramCanvas::RecordLine(int x, int y) {
  if (Pen.Style != PenStyle::Dot) {
    list_->push_back({DrawOp::Kind::Line, penX_, penY_, x, y, Pen.Color, Pen.Color, {}});
    return;
  }
  // The dots are the pixels the raster's own walk sets, whichever way the raster draws them.
  const LineWalk walk{nullptr, width_, height_, Pen.Color, true, dotPhase_};
  const long long dx = static_cast<long long>(x) - penX_, dy = static_cast<long long>(y) - penY_;
  if (dx == 0 && dy == 0) return;
  WalkClipped(walk, penX_, penY_, dx, dy, [this](long long column, long long row) {
    const int px = static_cast<int>(column), py = static_cast<int>(row);
    list_->push_back({DrawOp::Kind::Dot, px, py, px + 1, py + 1, Pen.Color, Pen.Color, {}});
  });
}

void DiagramCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return;
  if (list_) list_->push_back({DrawOp::Kind::Rectangle, x1, y1, x2, y2, Pen.Color, Brush.Color, {}});
  // The outline's pixels belong to the recorded rectangle, not to separate dots.
  DisplayList* const list = std::exchange(list_, nullptr);
  const int left = std::max(x1, 0), right = std::min(x2, width_);
  const int top = std::max(y1, 0), bottom = std::min(y2, height_);
  if (left < right && top < bottom) {
    // The first row is filled and copied into the others: the C library copies with the widest
    // stores the processor has.
    const std::size_t count = static_cast<std::size_t>(right - left);
    TColor* const first = pixels_.data() + static_cast<std::ptrdiff_t>(top) * width_ + left;
    std::fill_n(first, count, Brush.Color);
    for (int py = top + 1; py < bottom; ++py)
      std::memcpy(first + static_cast<std::ptrdiff_t>(py - top) * width_, first, count * sizeof(TColor));
  }
  for (int px = left; px < right; ++px) {
    SetPixel(px, y1, Pen.Color);
    SetPixel(px, y2 - 1, Pen.Color);
  }
  for (int py = top; py < bottom; ++py) {
    SetPixel(x1, py, Pen.Color);
    SetPixel(x2 - 1, py, Pen.Color);
  }
  list_ = list;
}

void DiagramCanvas::TextOut(int x, int y, std::string_view text) {
  if (list_) {
    const int right = static_cast<int>(std::clamp<long long>(0LL + x + text_.TextWidth(text), INT_MIN, INT_MAX));
    const int bottom = static_cast<int>(std::clamp<long long>(0LL + y + text_.TextHeight(text), INT_MIN, INT_MAX));
    list_->push_back({DrawOp::Kind::Text, x, y, right, bottom, Font.Color, Brush.Color, std::string(text)});
  }
  text_.DrawText(*this, x, y, text, Font.Color, Brush.Color);
  const long long end = static_cast<long long>(x) + text_.TextWidth(text);
  penX_ = static_cast<int>(std::clamp<long long>(end, INT_MIN, INT_MAX));
  penY_ = y;
}

int DiagramCanvas::TextWidth(std::string_view text) const { return text_.TextWidth(text); }

int DiagramCanvas::TextHeight(std::string_view text) const { return text_.TextHeight(text); }

}  // namespace tonplot
