/*
 * Paints a small disk symbol from plain shapes and offers it as an icon in two sizes.
 */
#include "ui/widgets/floppy_icon.h"

#include <QPainter>
#include <QPixmap>

namespace tonplot {

namespace {

QPixmap FloppyPixmap(int size) {
  QPixmap pixmap(size, size);
  // A new pixmap's contents are undefined, so the area around the disk must be cleared first.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Shapes use a 16 by 16 grid; at size 32 the factor is 2, so 14.5 lands at 29.
  p.scale(size / 16.0, size / 16.0);
  // The disk body with its cut corner.
  const QPointF body[] = {{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}};
  p.setPen(QPen(QColor(20, 35, 70), 1.0));
  p.setBrush(QColor(45, 80, 150));
  p.drawPolygon(body, 5);
  // The metal shutter with its window.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 205, 215));
  p.drawRect(QRectF(4, 2, 7, 4.5));
  p.setBrush(QColor(45, 80, 150));
  p.drawRect(QRectF(8.5, 2.8, 1.6, 3));
  // The paper label.
  p.setBrush(QColor(245, 245, 240));
  p.drawRect(QRectF(3.5, 8.5, 9, 5.5));
  p.setPen(QPen(QColor(150, 150, 160), 0.8));
  p.drawLine(QPointF(4.5, 10.3), QPointF(11.5, 10.3));
  p.drawLine(QPointF(4.5, 12.2), QPointF(11.5, 12.2));
  return pixmap;
}

}  // namespace

QIcon FloppyIcon() {
  QIcon icon;
  icon.addPixmap(FloppyPixmap(16));
  icon.addPixmap(FloppyPixmap(32));
  return icon;
}

}  // namespace tonplot
