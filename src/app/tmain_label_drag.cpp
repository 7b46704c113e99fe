// Dragging the comment labels over the diagram.
#include <QLabel>
#include <QMouseEvent>

#include "app/tmain.h"
#include "diagram/diagram_view.h"
#include "interaction/label_drag.h"
#include "widgets/event_filters.h"

namespace tonplot {

namespace {

ControlRect RectOf(const QWidget* w) { return {w->x(), w->y(), w->width(), w->height()}; }

bool IsMouseEvent(QEvent::Type t) {
  return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::MouseMove ||
         t == QEvent::MouseButtonRelease;
}

}  // namespace

void TMain::ConnectCommentLabels() {
  // Only mouse events are passed on: the labels also report their own destruction, when this
  // window is no longer whole.
  for (int slot = 0; slot < SlotCount; ++slot) {
    m_commentLabels[static_cast<std::size_t>(slot)]->installEventFilter(new FunctionFilter(
        [this, slot](QObject*, QEvent* event) { return IsMouseEvent(event->type()) && CommentLabelEvent(slot, event); },
        this));
  }
}

bool TMain::CommentLabelEvent(int slot, QEvent* event) {
  QLabel* label = m_commentLabels[static_cast<std::size_t>(slot)];
  switch (event->type()) {
    // A double click is the second press of two.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto* e = static_cast<QMouseEvent*>(event);
      const QPoint p = e->position().toPoint();
      LabelPress(m_state.Pointer, e->button() == Qt::LeftButton, p.x(), p.y());
      return true;
    }
    case QEvent::MouseMove: {
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
      if (const auto place = LabelMove(m_state.Pointer, RectOf(label), RectOf(m_image), p.x(), p.y())) {
        m_state.Labels[static_cast<std::size_t>(slot)].X = place->left - m_image->x();
        m_state.Labels[static_cast<std::size_t>(slot)].Y = place->top - m_image->y();
        label->move(place->left, place->top);
      }
      return true;
    }
    case QEvent::MouseButtonRelease:
      LabelRelease(m_state.Pointer);
      return true;
    default:
      return false;
  }
}

}  // namespace tonplot
