#include "ui/widgets/window_stacking.h"

#include <QApplication>
#include <QWidget>

namespace tonplot {

bool StayOnTopWindowShown(const QWidget* except) {
  for (const QWidget* window : QApplication::topLevelWidgets())
    if (window != except && window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      return true;
  return false;
}

void OpenAboveProgramWindows(QWidget* window) {
  const bool onTop = StayOnTopWindowShown(window);
  if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

}  // namespace tonplot
