/*
 * Paints a bordered colour square afresh from the stored colour.
 */
#include "ui/widgets/indicator_square.h"

#include <QPainter>

#include "draw/qt_color.h"

namespace tonplot {

IndicatorSquare::IndicatorSquare(QWidget* parent) : QFrame(parent) {}

void IndicatorSquare::setColor(TColor color) {
  color_ = color;
  update();
}

void IndicatorSquare::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  // Leaves the white edge visible: a 20 by 20 widget gets an 18 by 18 fill.
  painter.fillRect(rect().adjusted(1, 1, -1, -1), ToQColor(color_));
}

}  // namespace tonplot
