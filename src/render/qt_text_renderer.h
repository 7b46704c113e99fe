#pragma once

#include <QFont>
#include <QFontMetrics>

#include "diagram/diagram_canvas.h"

namespace tonplot {

// Diagram text in a small DejaVu face, painted with QPainter straight onto the canvas pixels.
class QtTextRenderer : public TextRenderer {
 public:
  QtTextRenderer();
  int TextWidth(std::string_view text) const override;
  int TextHeight(std::string_view text) const override;
  void DrawText(DiagramCanvas& canvas, int x, int y, std::string_view text, TColor color,
                TColor background) override;

  const QFont& font() const { return font_; }

 private:
  QFont font_;
  QFontMetrics metrics_;
};

}  // namespace tonplot
