#include "draw/vector_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include "draw/qt_color.h"

namespace tonplot {

namespace {

using Ops = DisplayList::const_iterator;

QPointF Centre(int x, int y) { return {x + 0.5, y + 0.5}; }

QPen PixelPen(TColor color) {
  // Bevelled joins keep a zigzag's corners from spiking beyond the pixels the raster sets.
  return QPen(ToQColor(color), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
}

// A polyline of the lines from `op` on that continue one another in one colour; returns the end.
Ops PaintPolyline(QPainter& painter, Ops op, Ops end) {
  QPolygonF points{Centre(op->x0, op->y0)};
  const TColor color = op->color;
  for (; op != end && op->kind == DrawOp::Kind::Line && op->color == color; ++op) {
    if (Centre(op->x0, op->y0) != points.back()) break;
    points.append(Centre(op->x1, op->y1));
  }
  painter.setPen(PixelPen(color));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(points);
  return op;
}

// One path of the dots from `op` on in one colour; returns the end.
Ops PaintDots(QPainter& painter, Ops op, Ops end) {
  QPainterPath path;
  // A curve sets some pixels many times; each square is added once, and squares that still
  // overlap must not cancel each other out as an even-odd fill would make them.
  path.setFillRule(Qt::WindingFill);
  const TColor color = op->color;
  for (Ops previous = end; op != end && op->kind == DrawOp::Kind::Dot && op->color == color; previous = op++)
    if (previous == end || previous->x0 != op->x0 || previous->y0 != op->y0) path.addRect(op->x0, op->y0, 1, 1);
  painter.fillPath(path, ToQColor(color));
  return op;
}

void PaintRectangle(QPainter& painter, const DrawOp& op) {
  const int w = op.x1 - op.x0, h = op.y1 - op.y0;
  painter.fillRect(QRectF(op.x0, op.y0, w, h), ToQColor(op.fill));
  if (op.color == op.fill) return;
  painter.setPen(PixelPen(op.color));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(op.x0 + 0.5, op.y0 + 0.5, w - 1, h - 1));
}

void PaintText(QPainter& painter, const DrawOp& op, const QFont& font) {
  painter.fillRect(QRectF(op.x0, op.y0, op.x1 - op.x0, op.y1 - op.y0), ToQColor(op.fill));
  painter.setFont(font);
  painter.setPen(ToQColor(op.color));
  const QFontMetricsF metrics(font);
  painter.drawText(QPointF(op.x0, op.y0 + metrics.ascent()),
                   QString::fromUtf8(op.text.data(), static_cast<qsizetype>(op.text.size())));
}

}  // namespace

void PaintDisplayList(QPainter& painter, const DisplayList& list, const QFont& font) {
  for (Ops op = list.begin(); op != list.end();) {
    switch (op->kind) {
      case DrawOp::Kind::Line:
        op = PaintPolyline(painter, op, list.end());
        continue;
      case DrawOp::Kind::Dot:
        op = PaintDots(painter, op, list.end());
        continue;
      case DrawOp::Kind::Rectangle:
        PaintRectangle(painter, *op);
        break;
      case DrawOp::Kind::Text:
        PaintText(painter, *op, font);
        break;
    }
    ++op;
  }
}

}  // namespace tonplot
