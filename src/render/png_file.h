#pragma once

#include <string>

#include "diagram/diagram_canvas.h"

namespace tonplot {

// Writes the canvas as a PNG file at `path`, taken byte for byte (a name need not be UTF-8);
// false when it could not be written.
bool WritePngFile(const DiagramCanvas& canvas, const std::string& path);

}  // namespace tonplot
