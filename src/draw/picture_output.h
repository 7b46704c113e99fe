#pragma once

#include <functional>
#include <string>
#include <vector>

#include "draw/png_encoder.h"
#include "draw/qt_text_renderer.h"

namespace tonplot {

enum class PictureFormat { Png, Svg, Pdf };

// The format a picture path asks for by its extension (.svg, .pdf in any case); PNG otherwise.
PictureFormat PictureFormatOf(const std::string& path);

// The memory one picture leaves to the next of a run: the raster's and the PNG encoder's.
struct PictureBuffers {
  std::vector<TColor> raster;
  PngEncoder png;
};

// Draws a diagram of width x height with `draw` and writes it at `path` in the format its
// extension names, replacing an existing file only with the complete new one; false when it could
// not be written.
using DrawDiagram = std::function<void(DiagramCanvas&)>;
bool WritePicture(const DrawDiagram& draw, int width, int height, QtTextRenderer& text, const std::string& path,
                  PictureBuffers& buffers);

}  // namespace tonplot
