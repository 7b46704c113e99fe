#pragma once

#include <QFrame>

#include "core/response/response_slot.h"

namespace tonplot {

// The small square beside a slot's buttons that shows whether the slot holds a response: a fill
// colour inside a one-pixel white border, painted directly (a style sheet would do the same at the
// cost of the style-sheet machinery at start-up).
class IndicatorSquare : public QFrame {
 public:
  explicit IndicatorSquare(QWidget* parent = nullptr);

  void setColor(TColor color);
  TColor color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TColor color_ = 0;
};

}  // namespace tonplot
