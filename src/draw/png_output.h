#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <string>

#include "core/diagram/diagram_canvas.h"
#include "draw/png_encoder.h"

namespace tonplot {

// A copy of the canvas as an opaque RGB image of the same size.
QImage CanvasToImage(const DiagramCanvas& canvas);

// Writes the canvas as a PNG file at `path`, taken byte for byte (a name need not be UTF-8),
// replacing an existing one only with the complete new picture; false when the file could not be
// written. The encoder's buffers serve the next picture too.
bool WriteCanvasPng(const DiagramCanvas& canvas, const std::string& path, PngEncoder& encoder);

}  // namespace tonplot
