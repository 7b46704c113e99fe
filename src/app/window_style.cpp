/*
 * Holds the look and placement shared by the windows: the interface font, centring, colour
 * conversion and small builders for named controls. Centring happens at once and again when the
 * window's frame appears. The builders return widgets owned by the parent they are given.
 */
#include "app/window_style.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace tonplot {

QFont UiFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  // A size in pixels keeps the text the same height whatever the screen's dots per inch, which
  // suits controls placed at fixed pixel positions.
  font.setPixelSize(11);
  return font;
}

namespace {

void MoveToCentre(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize size = window->frameGeometry().size();
  // On an area 1920 wide starting at 0, a window 800 wide goes to x = 560.
  window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

// A window manager adds its frame only once the window is shown, so the window is centred again,
// once, as soon as its frame is known.
class CentreWhenFramed : public QObject {
 public:
  // Being the window's child, the filter cannot outlive it.
  explicit CentreWhenFramed(QWidget* window) : QObject(window), m_window(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent*) override {
    // The two sizes differ only once the frame is known; until then the filter keeps waiting.
    if (watched == m_window && m_window->isVisible() && m_window->frameGeometry().size() != m_window->size()) {
      MoveToCentre(m_window);
      m_window->removeEventFilter(this);
      // Deletion is deferred because the filter is still running its own function.
      deleteLater();
    }
    return false;
  }

 private:
  QWidget* m_window;
};

}  // namespace

void CentreOnScreen(QWidget* window) {
  MoveToCentre(window);
  window->installEventFilter(new CentreWhenFramed(window));
}

// Red sits in the lowest byte, so 0xFF8000 gives red 0, green 128 and blue 255.
QColor ToQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

TColor FromQColor(const QColor& c) {
  return static_cast<TColor>(c.red()) | (static_cast<TColor>(c.green()) << 8) |
         (static_cast<TColor>(c.blue()) << 16);
}

QLabel* MakeLabel(const QString& name, const QString& caption, int x, int y, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->move(x, y);
  label->adjustSize();
  return label;
}

QPushButton* MakeButton(const QString& name, const QString& caption, int x, int y, int w, int h, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(x, y, w, h);
  return button;
}

QGroupBox* MakeGroup(const QString& name, const QString& caption, int x, int y, int w, int h, QWidget* parent) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(name);
  box->setGeometry(x, y, w, h);
  return box;
}

}  // namespace tonplot
