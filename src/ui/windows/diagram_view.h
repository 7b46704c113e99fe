#pragma once

#include <QImage>
#include <QWidget>

#include "core/diagram/diagram_canvas.h"

namespace tonplot {

// Shows the diagram canvas pixel for pixel and reports the mouse in image pixels.
class DiagramView : public QWidget {
  Q_OBJECT

 public:
  explicit DiagramView(DiagramCanvas& canvas, QWidget* parent = nullptr);

  // Takes the canvas's current picture; call after drawing onto it.
  void refresh();

  QSize sizeHint() const override;

 signals:
  void pressed(int x, int y, Qt::MouseButton button);
  void moved(int x, int y, Qt::MouseButtons buttons);
  void released(int x, int y, Qt::MouseButton button);
  // A left-button press on the image followed by its release over the image.
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  DiagramCanvas& canvas_;
  // The picture on screen: the canvas as it was at the last refresh(), or at the first paint if that came first.
  QImage picture_;
  bool leftPressed_ = false;

  // The window tests compare the picture on screen with the canvas.
  friend class WindowTestAccess;
};

}  // namespace tonplot
