/*
 * Tells a real departure from a field apart from a passing loss of focus, and offers key presses
 * to a callback first.
 */
#include "ui/widgets/event_filters.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace tonplot {

namespace {

bool LeavesField(const QFocusEvent& event) {
  const Qt::FocusReason reason = event.reason();
  // Switching to another window is no departure either.
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

void WatchLineEdit(QLineEdit* edit, std::function<void()> leave, std::function<bool(int key)> keyDown) {
  edit->installEventFilter(new FunctionFilter(
      [leave = std::move(leave), keyDown = std::move(keyDown)](QObject*, QEvent* event) {
        if (event->type() == QEvent::FocusOut) {
          if (LeavesField(*static_cast<QFocusEvent*>(event))) leave();
        } else if (event->type() == QEvent::KeyPress) {
          return keyDown(static_cast<QKeyEvent*>(event)->key());
        }
        // The field must still receive its own FocusOut, even after leave has run.
        return false;
      },
      edit));
}

}  // namespace tonplot
