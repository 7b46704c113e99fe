/*
 * Shows a flat fill colour through the label's palette and turns a left press and release into one
 * signal. Both colour setters finish in applyColor.
 */
#include "ui/widgets/color_panel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>

#include "ui/widgets/window_style.h"

namespace tonplot {

ColorPanel::ColorPanel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setAlignment(Qt::AlignCenter);
  // Without this the label would not paint the Window colour that applyColor sets.
  setAutoFillBackground(true);
  setButtonFace();
}

void ColorPanel::setColor(TColor color) {
  // Keeps the low 24 bits: 0x02123456 becomes 0x123456.
  color_ = color & 0xFFFFFF;
  applyColor(ToQColor(color_));
}

void ColorPanel::setButtonFace() {
  const QColor face = QApplication::palette().color(QPalette::Button);
  color_ = FromQColor(face);
  applyColor(face);
}

void ColorPanel::applyColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
}

void ColorPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  event->accept();
}

void ColorPanel::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasPressed = pressed_ && event->button() == Qt::LeftButton;
  // Cleared wherever the release lands, so a press dragged off the panel cannot complete later.
  if (event->button() == Qt::LeftButton) pressed_ = false;
  event->accept();
  if (wasPressed && rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace tonplot
