#pragma once

#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include "draw/png_encoder.h"
#include "draw/qt_text_renderer.h"

namespace tonplot {

enum class PictureFormat { Png, Svg, Pdf };

// The format a picture path asks for by its extension (.svg, .pdf in any case); PNG otherwise.
PictureFormat PictureFormatOf(const std::string& path);

// How a picture is written besides its format.
struct PictureOptions {
  PngCompression compression = PngCompression::Small;
  // 1 is the raster as drawn; 2 to 8 replay the drawing at that many times the size, smoothed.
  int scale = 1;
};
constexpr int kMaxPictureScale = 8;

// The memory one picture leaves to the next of a run: the raster's, the PNG encoder's and that
// of a picture drawn larger.
struct PictureBuffers {
  std::vector<TColor> raster;
  PngEncoder png;
  QImage scaled;
};

// Draws a diagram of width x height with `draw` and writes it at `path` in the format its
// extension names, replacing an existing file only with the complete new one; false when it could
// not be written.
using DrawDiagram = std::function<void(DiagramCanvas&)>;
bool WritePicture(const DrawDiagram& draw, int width, int height, QtTextRenderer& text, const std::string& path,
                  PictureBuffers& buffers, const PictureOptions& options = {});

}  // namespace tonplot
