#pragma once

#include <functional>

#include <QObject>

class QLineEdit;

namespace tonplot {

// Hands the events of the objects it watches to one function; true consumes the event.
class FunctionFilter : public QObject {
 public:
  FunctionFilter(std::function<bool(QObject*, QEvent*)> filter, QObject* parent)
      : QObject(parent), filter_(std::move(filter)) {}
  bool eventFilter(QObject* watched, QEvent* event) override { return filter_(watched, event); }

 private:
  std::function<bool(QObject*, QEvent*)> filter_;
};

// Runs `leave` when the user leaves `edit` and `keyDown` for each key pressed in it; a key for
// which `keyDown` returns true does not reach the field. A message box or a menu taking the
// focus is no leaving: a rejected value opens one, which would run the same check again.
// The watcher belongs to `edit`.
void WatchLineEdit(QLineEdit* edit, std::function<void()> leave, std::function<bool(int key)> keyDown);

}  // namespace tonplot
