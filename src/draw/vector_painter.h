#pragma once

#include <QFont>
#include <QPainter>

#include "core/diagram/display_list.h"

namespace tonplot {

// Replays a recorded redraw as vector primitives, one image pixel to one unit: consecutive solid
// lines of one colour as one polyline through the pixel centres, runs of dots of one colour as
// one path of unit squares, boxes as filled rectangles and text as text in `font`.
void PaintDisplayList(QPainter& painter, const DisplayList& list, const QFont& font);

}  // namespace tonplot
