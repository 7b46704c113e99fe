// Dragging the comment labels over the diagram.
#include <QLabel>
#include <QMouseEvent>

#include "core/interaction/label_drag.h"
#include "ui/widgets/event_filters.h"
#include "ui/windows/diagram_view.h"
#include "ui/windows/tmain.h"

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
    commentLabels_[static_cast<std::size_t>(slot)]->installEventFilter(new FunctionFilter(
        [this, slot](QObject*, QEvent* event) { return IsMouseEvent(event->type()) && CommentLabelEvent(slot, event); },
        this));
  }
}

bool TMain::CommentLabelEvent(int slot, QEvent* event) {
  QLabel* label = commentLabels_[static_cast<std::size_t>(slot)];
  switch (event->type()) {
    // A double click is the second press of two.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto* e = static_cast<QMouseEvent*>(event);
      const QPoint p = e->position().toPoint();
      LabelPress(state_.Pointer, e->button() == Qt::LeftButton, p.x(), p.y());
      return true;
    }
    case QEvent::MouseMove: {
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
      if (const auto place = LabelMove(state_.Pointer, RectOf(label), RectOf(image_), p.x(), p.y())) {
        state_.Labels[static_cast<std::size_t>(slot)].X = place->left - image_->x();
        state_.Labels[static_cast<std::size_t>(slot)].Y = place->top - image_->y();
        label->move(place->left, place->top);
      }
      return true;
    }
    case QEvent::MouseButtonRelease:
      LabelRelease(state_.Pointer);
      return true;
    default:
      return false;
  }
}

}  // namespace tonplot
