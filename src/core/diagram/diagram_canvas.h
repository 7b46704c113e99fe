#pragma once

#include <string_view>
#include <vector>

#include "core/diagram/display_list.h"
#include "core/response/response_slot.h"

namespace tonplot {

class DiagramCanvas;

// Measures and draws text for the canvas; the program uses a Qt font, core tests a fixed-metric fake.
class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  virtual int TextWidth(std::string_view text) const = 0;
  virtual int TextHeight(std::string_view text) const = 0;
  // Draws `text` with its top-left corner at (x, y) in `color` on an opaque box of `background`.
  virtual void DrawText(DiagramCanvas& canvas, int x, int y, std::string_view text, TColor color,
                        TColor background) = 0;
  // Brackets the text of one picture on one canvas, so a renderer may keep its drawing tools and
  // measurements for that picture only; nothing of it may outlive EndPicture.
  virtual void BeginPicture(DiagramCanvas&) {}
  virtual void EndPicture() {}
};

enum class PenStyle { Solid, Dot };

// A raster of TColor values with the few drawing operations the diagram needs.
class DiagramCanvas {
 public:
  DiagramCanvas(int width, int height, TextRenderer& text);
  // The same canvas, white, in the memory of `storage` (the raster of an earlier canvas), so a
  // run of pictures does not return its raster to the system and fault it in again each time.
  DiagramCanvas(int width, int height, TextRenderer& text, std::vector<TColor> storage);

  struct PenState {
    TColor Color = 0;
    PenStyle Style = PenStyle::Solid;
  };
  struct BrushState {
    TColor Color = 0xFFFFFF;
  };
  struct FontState {
    TColor Color = 0;
  };
  PenState Pen;
  BrushState Brush;
  FontState Font;

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Pixels[x, y] := c; writes outside the raster are ignored.
  void SetPixel(int x, int y, TColor c) {
    if (OnRaster(x, y)) pixels_[Index(x, y)] = c;
    if (list_) [[unlikely]]
      RecordDot(x, y, c);
  }
  TColor Pixel(int x, int y) const;

  void MoveTo(int x, int y);
  // Draws from the pen position to (x, y) with the pen, the end pixel excluded.
  void LineTo(int x, int y) {
    if (list_) [[unlikely]]
      RecordLine(x, y);
    const long long dx = static_cast<long long>(x) - penX_, dy = static_cast<long long>(y) - penY_;
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1) return LineToFar(x, y);
    // A step to a neighbouring pixel draws just the start pixel; most steps of a curve are such.
    if (dx != 0 || dy != 0) {
      if ((Pen.Style != PenStyle::Dot || (dotPhase_ & 1) == 0) && OnRaster(penX_, penY_))
        pixels_[Index(penX_, penY_)] = Pen.Color;
      ++dotPhase_;
    }
    penX_ = x;
    penY_ = y;
  }
  // Fills x1 ... x2-1, y1 ... y2-1 with the brush and outlines that box with the pen.
  void Rectangle(int x1, int y1, int x2, int y2);
  // Text in the font colour on a box of the brush colour; the pen moves to (x + width, y).
  void TextOut(int x, int y, std::string_view text);
  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text) const;

  // Holds the text renderer's picture open while it lives (one redraw).
  class Picture {
   public:
    explicit Picture(DiagramCanvas& canvas) : text_(canvas.text_) { text_.BeginPicture(canvas); }
    ~Picture() { text_.EndPicture(); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

   private:
    TextRenderer& text_;
  };

  // From now on every drawing operation is also appended to `list` (none for nullptr), while
  // the raster is drawn as without it.
  void Record(DisplayList* list) { list_ = list; }
  bool Recording() const { return list_ != nullptr; }

  int PenX() const { return penX_; }
  int PenY() const { return penY_; }

  // Row-major pixels, width * height values.
  std::vector<TColor>& Raster() { return pixels_; }
  const std::vector<TColor>& Raster() const { return pixels_; }
  // Hands the raster's memory on to a later canvas; this one is empty afterwards.
  std::vector<TColor> TakeRaster() {
    width_ = height_ = 0;
    std::vector<TColor> taken;
    taken.swap(pixels_);
    return taken;
  }

 private:
  // Unsigned comparisons test both ends of each range at once.
  bool OnRaster(int x, int y) const {
    return static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(height_);
  }
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  // LineTo over two or more pixels.
  void LineToFar(int x, int y);
  void RecordDot(int x, int y, TColor c);
  // Appends the line from the pen position to (x, y): a solid line as itself, a dotted one as its dots.
  void RecordLine(int x, int y);

  int width_;
  int height_;
  TextRenderer& text_;
  std::vector<TColor> pixels_;
  int penX_ = 0;
  int penY_ = 0;
  long long dotPhase_ = 0;
  DisplayList* list_ = nullptr;
};

}  // namespace tonplot
