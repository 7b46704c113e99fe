#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRawFont>

#include "core/diagram/diagram_canvas.h"

namespace tonplot {

// Diagram text in a small DejaVu face, painted with QPainter straight onto the canvas pixels.
class QtTextRenderer : public TextRenderer {
 public:
  QtTextRenderer();
  int TextWidth(std::string_view text) const override;
  int TextHeight(std::string_view text) const override;
  void DrawText(DiagramCanvas& canvas, int x, int y, std::string_view text, TColor color, TColor background) override;
  void BeginPicture(DiagramCanvas& canvas) override;
  void EndPicture() override;

  const QFont& font() const { return font_; }

 private:
  // A label shaped once: its width and, for the characters of scale numbers and units, its
  // glyphs placed on a baseline at y = 0 (other text is left to drawText, which shapes any script).
  struct Shaped {
    int width = 0;
    QGlyphRun glyphs;
  };
  // The painters and shaped labels of the picture being drawn; gone after EndPicture. Shaped
  // labels are painted on a strip one text line high and copied into their box, so the strip's
  // edges and the copy do the clipping a clip rectangle would.
  struct Picture {
    DiagramCanvas* canvas = nullptr;
    QImage image;
    std::unique_ptr<QPainter> painter;
    QImage strip;
    std::unique_ptr<QPainter> stripPainter;
    QRawFont raw;
    std::unordered_map<std::string, Shaped> labels;
  };

  // Const because the cache lives in the picture, which the caller owns for one redraw.
  const Shaped& Shape(std::string_view text) const;
  void Paint(QPainter& painter, int x, int y, int w, int h, const QString& s, const Shaped* shaped, TColor color,
             TColor background);
  void PaintOnStrip(DiagramCanvas& canvas, int x, int y, int w, const Shaped& shaped, TColor color, TColor background);

  QFont font_;
  QFontMetrics metrics_;
  std::unique_ptr<Picture> picture_;
};

}  // namespace tonplot
