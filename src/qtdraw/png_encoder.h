#pragma once

#include <QByteArray>

#include "diagram/diagram_canvas.h"

namespace tonplot {

// The canvas as the bytes of a PNG file: an 8-bit palette image when the picture has at most
// 256 colours (a diagram has a handful), else 24-bit RGB, at zlib's fastest level. Empty on
// failure.
QByteArray EncodePng(const DiagramCanvas& canvas);

}  // namespace tonplot
