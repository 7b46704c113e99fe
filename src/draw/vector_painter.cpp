#include "draw/vector_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <map>
#include <vector>

#include "draw/dot_runs.h"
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

// The dots of one colour from `op` on: evenly spaced runs as dashed lines, one for each spacing,
// the rest as one path of unit squares; returns the end.
Ops PaintDots(QPainter& painter, Ops op, Ops end) {
  const TColor color = op->color;
  std::vector<DotAt> dots;
  op = GatherDots(op, end, dots);
  std::map<int, QPainterPath> lines;  // by the dots' spacing
  QPainterPath squares;
  for (const DotRun& run : DotRuns(std::move(dots))) {
    if (run.count == 1) {
      squares.addRect(run.x, run.y, 1, 1);
      continue;
    }
    const double length = (run.count - 1) * run.step + 1;
    const QPointF from = run.vertical ? QPointF(run.x + 0.5, run.y) : QPointF(run.x, run.y + 0.5);
    QPainterPath& path = lines[run.step];
    path.moveTo(from);
    path.lineTo(from + (run.vertical ? QPointF(0, length) : QPointF(length, 0)));
  }
  for (const auto& [step, path] : lines) {
    QPen pen = PixelPen(color);
    if (step > 1) pen.setDashPattern({1.0, step - 1.0});
    painter.strokePath(path, pen);
  }
  if (!squares.isEmpty()) painter.fillPath(squares, ToQColor(color));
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
