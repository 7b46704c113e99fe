#include "ui/windows/diagram_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "draw/canvas_image.h"

namespace tonplot {

DiagramView::DiagramView(DiagramCanvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
  setObjectName(QStringLiteral("Image1"));
  setFixedSize(canvas.Width(), canvas.Height());
  setCursor(Qt::CrossCursor);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize DiagramView::sizeHint() const { return {canvas_.Width(), canvas_.Height()}; }

void DiagramView::refresh() {
  picture_ = CanvasToImage(canvas_);
  update();
}

void DiagramView::paintEvent(QPaintEvent*) {
  // Owners draw and refresh before the first paint; a view painted before that shows the canvas as it is.
  if (picture_.isNull()) picture_ = CanvasToImage(canvas_);
  QPainter painter(this);
  // No smoothing: on a high-density screen every image pixel becomes a sharp block.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(0, 0, picture_.width(), picture_.height()), picture_);
}

void DiagramView::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton) leftPressed_ = true;
  emit pressed(p.x(), p.y(), event->button());
}

void DiagramView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit moved(p.x(), p.y(), event->buttons());
}

void DiagramView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // The click comes before the release, as the window system reports them.
  if (event->button() == Qt::LeftButton && leftPressed_) {
    leftPressed_ = false;
    if (rect().contains(p)) emit clicked();
  }
  emit released(p.x(), p.y(), event->button());
}

}  // namespace tonplot
