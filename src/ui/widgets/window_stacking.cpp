#include "ui/widgets/window_stacking.h"

#include <QApplication>
#include <QWidget>

namespace tonplot {

namespace {

// Marks a window that stays on top only to stay above the program's own stay-on-top window.
constexpr const char* kAboveProperty = "tonplotAboveProgramWindows";

}  // namespace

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
  window->setProperty(kAboveProperty, onTop);
}

void EndAboveProgramWindows(const QWidget* leaving) {
  const QWidgetList windows = QApplication::topLevelWidgets();
  const auto above = [](const QWidget* window) { return window->property(kAboveProperty).toBool(); };
  for (const QWidget* window : windows)
    if (window != leaving && !above(window) && window->isVisible() &&
        window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      return;
  for (QWidget* window : windows) {
    // A modal box keeps its place until it is answered; it is made afresh the next time.
    if (window == leaving || !above(window) || window->isModal()) continue;
    window->setProperty(kAboveProperty, false);
    const bool shown = window->isVisible();
    // Changing the hint hides the window, which comes back where it was.
    const QPoint place = window->pos();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (!shown) continue;
    window->show();
    window->move(place);
    // Mapped again, a window may open beneath the main window it stood above.
    window->raise();
  }
}

}  // namespace tonplot
