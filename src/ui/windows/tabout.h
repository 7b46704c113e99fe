#pragma once

#include <QPixmap>
#include <QWidget>

namespace tonplot {

// The About box: the program's picture, name and version. Not modal; a click anywhere closes it.
class TAbout : public QWidget {
  Q_OBJECT

 public:
  explicit TAbout(QWidget* parent = nullptr);

  void FormClick();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// The program's picture: a loudspeaker in front of a response curve.
QPixmap TonplotPicture(int size);

}  // namespace tonplot
