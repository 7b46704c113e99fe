#pragma once

#include <QImage>

#include "core/diagram/diagram_canvas.h"

namespace tonplot {

// A copy of the canvas as an opaque RGB image of the same size.
QImage CanvasToImage(const DiagramCanvas& canvas);

}  // namespace tonplot
