#pragma once

#include <functional>

#include <QObject>

class QFocusEvent;
class QLineEdit;

namespace tonplot {

// Hands the events of the objects it watches to one function; true consumes the event.
class FunctionFilter : public QObject {
 public:
  FunctionFilter(std::function<bool(QObject*, QEvent*)> filter, QObject* parent)
      : QObject(parent), m_filter(std::move(filter)) {}
  bool eventFilter(QObject* watched, QEvent* event) override { return m_filter(watched, event); }

 private:
  std::function<bool(QObject*, QEvent*)> m_filter;
};

// Whether a focus loss is the user leaving the field: a message box (a rejected value opens one)
// or a menu taking the focus is not, or the same check would run again.
bool LeavesField(const QFocusEvent& event);

// Runs `leave` when the user leaves `edit` and `keyDown` for each key pressed in it; a key for
// which `keyDown` returns true does not reach the field. The watcher belongs to `edit`.
void WatchLineEdit(QLineEdit* edit, std::function<void()> leave, std::function<bool(int key)> keyDown);

}  // namespace tonplot
