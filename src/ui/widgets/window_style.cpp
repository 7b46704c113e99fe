#include "ui/widgets/window_style.h"

#include <algorithm>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QtMath>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

namespace tonplot {

QFont UiFont() {
  // The condensed face at 10 px has the 11-pixel line height of the layout's 8-point font and keeps
  // every caption and value 2 px clear of the control sized for it.
  QFont font(QStringLiteral("DejaVu Sans Condensed"));
  font.setPixelSize(10);
  return font;
}

// The application font without a class name also replaces the desktop's own fonts for menus and
// message boxes.
void UseInterfaceFont() { QApplication::setFont(UiFont()); }

int WholeTitleWidth(const QString& title) {
  // Measured in a face a little larger than the title bar's, with room for the icon, the three
  // buttons and the gaps the title bar keeps around its title (openbox cuts at 90 pixels less).
  constexpr int kTitleBarControlsWidth = 110;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) + kTitleBarControlsWidth;
}

void LineUpWithLabel(QLineEdit* edit, int labelTop) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.rect = edit->rect();
  option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
  const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
  // The field lays out its line in the font's unrounded height, rounded up.
  const int lineHeight = std::max(edit->fontMetrics().height(), qCeil(QFontMetricsF(edit->font()).height()));
  const int wanted = labelTop - edit->y();
  // The field centres its line in what its top margin leaves, as QLineEdit lays its text out.
  for (int margin = 0; margin < contents.height(); ++margin) {
    if (contents.y() + margin + (contents.height() - margin - lineHeight + 1) / 2 == wanted) {
      edit->setTextMargins(0, margin, 0, 0);
      return;
    }
  }
  edit->setTextMargins(0, 0, 0, 0);
}

namespace {

class CompactMarksStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    switch (metric) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
        return 13;
      case PM_CheckBoxLabelSpacing:
      case PM_RadioButtonLabelSpacing:
        return 4;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

}  // namespace

void UseCompactMarks(QWidget* window) {
  // Owned by the window, whose children are destroyed before it.
  auto* style = new CompactMarksStyle;
  style->setParent(window);
  for (QCheckBox* box : window->findChildren<QCheckBox*>()) box->setStyle(style);
  for (QRadioButton* radio : window->findChildren<QRadioButton*>()) radio->setStyle(style);
}

namespace {

void MoveToCentre(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize size = window->frameGeometry().size();
  window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

// A window manager adds its frame only once the window is shown, so the window is centred again,
// once, as soon as its frame is known.
class CentreWhenFramed : public QObject {
 public:
  explicit CentreWhenFramed(QWidget* window) : QObject(window), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent*) override {
    if (watched == window_ && window_->isVisible() && window_->frameGeometry().size() != window_->size()) {
      MoveToCentre(window_);
      window_->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  QWidget* window_;
};

}  // namespace

void CentreOnScreen(QWidget* window) {
  MoveToCentre(window);
  window->installEventFilter(new CentreWhenFramed(window));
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
