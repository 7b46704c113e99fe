#include "ui/windows/tabout.h"

#include <algorithm>

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "ui/widgets/window_style.h"

namespace tonplot {

QPixmap TonplotPicture(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 40.0, size / 40.0);
  // The cabinet and its two drivers.
  p.setPen(QPen(QColor(40, 40, 40), 1.5));
  p.setBrush(QColor(90, 90, 100));
  p.drawRoundedRect(QRectF(4, 3, 20, 34), 2, 2);
  p.setBrush(QColor(30, 30, 30));
  p.drawEllipse(QPointF(14, 11), 4, 4);
  p.drawEllipse(QPointF(14, 26), 7, 7);
  p.setBrush(QColor(150, 150, 160));
  p.drawEllipse(QPointF(14, 26), 2.5, 2.5);
  // A response curve running out of the cabinet.
  QPainterPath curve;
  curve.moveTo(20, 30);
  curve.cubicTo(26, 14, 30, 22, 33, 16);
  curve.cubicTo(35, 12, 37, 13, 39, 9);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(220, 20, 20), 2.0, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(curve);
  return pixmap;
}

TAbout::TAbout(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("About"));
  setWindowTitle(QStringLiteral("О программе"));
  setFont(UiFont());
  // Wider than its pictures need where the title bar would otherwise cut the title.
  setFixedSize(std::max(139, WholeTitleWidth(windowTitle())), 95);

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("Image1"));
  picture->setGeometry(8, 16, 41, 41);
  picture->setAlignment(Qt::AlignCenter);
  picture->setPixmap(TonplotPicture(40));

  auto* name = new QLabel(QStringLiteral("Tonplot"), this);
  name->setObjectName(QStringLiteral("Label1"));
  name->move(64, 16);
  name->adjustSize();
  auto* version = new QLabel(QStringLiteral("Version 3.0"), this);
  version->setObjectName(QStringLiteral("Label2"));
  version->move(64, 40);
  version->adjustSize();

  // A click on the picture or a label closes the box as a click on the box does.
  for (QLabel* label : {picture, name, version}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TAbout::FormClick() { close(); }

void TAbout::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) FormClick();
}

}  // namespace tonplot
