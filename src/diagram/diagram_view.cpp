#include "diagram/diagram_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "qtdraw/png_output.h"

namespace tonplot {

DiagramView::DiagramView(DiagramCanvas& canvas, QWidget* parent) : QWidget(parent), m_canvas(canvas) {
  setObjectName(QStringLiteral("Image1"));
  setFixedSize(canvas.Width(), canvas.Height());
  setCursor(Qt::CrossCursor);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize DiagramView::sizeHint() const { return {m_canvas.Width(), m_canvas.Height()}; }

void DiagramView::refresh() {
  m_picture = CanvasToImage(m_canvas);
  update();
}

void DiagramView::paintEvent(QPaintEvent*) {
  // Owners draw and refresh before the first paint; a view painted before that shows the canvas as it is.
  if (m_picture.isNull()) m_picture = CanvasToImage(m_canvas);
  QPainter painter(this);
  // No smoothing: on a high-density screen every image pixel becomes a sharp block.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(0, 0, m_picture.width(), m_picture.height()), m_picture);
}

void DiagramView::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton) m_leftPressed = true;
  emit pressed(p.x(), p.y(), event->button());
}

void DiagramView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit moved(p.x(), p.y(), event->buttons());
}

void DiagramView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // The click comes before the release, as the window system reports them.
  if (event->button() == Qt::LeftButton && m_leftPressed) {
    m_leftPressed = false;
    if (rect().contains(p)) emit clicked();
  }
  emit released(p.x(), p.y(), event->button());
}

}  // namespace tonplot
