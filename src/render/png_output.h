#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "diagram/diagram_canvas.h"

namespace tonplot {

// A copy of the canvas as an opaque RGB image of the same size.
QImage CanvasToImage(const DiagramCanvas& canvas);

// Writes the canvas as a PNG file, replacing an existing one only with the complete new picture;
// false when the file could not be written.
bool WriteCanvasPng(const DiagramCanvas& canvas, const QString& path);

}  // namespace tonplot
