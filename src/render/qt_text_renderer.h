#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "diagram/diagram_canvas.h"

namespace tonplot {

// Diagram text in a small DejaVu face, painted with QPainter straight onto the canvas pixels.
class QtTextRenderer : public TextRenderer {
 public:
  QtTextRenderer();
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  void DrawText(DiagramCanvas& canvas, int x, int y, std::string_view text, TColor color,
                TColor background) override;
  void BeginPicture(DiagramCanvas& canvas) override;
  void EndPicture() override;

  const QFont& font() const { return font_; }

 private:
  // The painter and label widths of the picture being drawn; gone after EndPicture.
  struct Picture {
    DiagramCanvas* canvas = nullptr;
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unordered_map<std::string, int> widths;
  };

  void Paint(QPainter& painter, int x, int y, int w, int h, const QString& s, TColor color, TColor background);

  QFont font_;
  QFontMetrics metrics_;
  std::unique_ptr<Picture> picture_;
};

}  // namespace tonplot
