#pragma once

#include <QLabel>

#include "core/response/response_slot.h"

namespace tonplot {

// A small raised panel with an optional caption and a fill colour that reports clicks, like the
// clickable panels of the calculator and the colour swatches of the settings dialogs.
class ColorPanel : public QLabel {
  Q_OBJECT

 public:
  explicit ColorPanel(const QString& caption = QString(), QWidget* parent = nullptr);

  void setColor(TColor color);
  // Back to the window system's button face colour.
  void setButtonFace();
  TColor color() const { return color_; }

 signals:
  // A left-button press and release over the panel.
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void applyColor(const QColor& color);

  TColor color_ = 0;
  bool pressed_ = false;
};

}  // namespace tonplot
