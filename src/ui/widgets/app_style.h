#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace tonplot {

// The desktop's style with two of its built-in pictures read the cheap way. Qt loads a built-in
// PNG by first asking every installed image plugin whether it reads PNG, which loads them all at
// start-up; the menu bar's overflow arrow and Fusion's group-box frame are the two pictures the
// windows need, so the first is taken from the style's plain pixmap and the second is read with
// the PNG reader alone. Everything else is the desktop style's own.
class AppStyle : public QProxyStyle {
 public:
  AppStyle();

  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

 private:
  bool fusion_ = false;
  mutable QPixmap groupBoxFrame_;
};

}  // namespace tonplot
