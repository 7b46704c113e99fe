#pragma once

#include <string>
#include <vector>

#include "qtdraw/png_encoder.h"
#include "qtdraw/qt_text_renderer.h"
#include "render/render_session.h"

namespace tonplot {

enum class PictureFormat { Png, Svg, Pdf };

// The format a picture path asks for by its extension (.svg, .pdf in any case); PNG otherwise.
PictureFormat PictureFormatOf(const std::string& path);

// The memory one picture leaves to the next of a run: the raster's and the PNG encoder's.
struct PictureBuffers {
  std::vector<TColor> raster;
  PngEncoder png;
};

// Draws the session's diagram and writes it at `path` in the format its extension names,
// replacing an existing file only with the complete new one; false when it could not be written.
bool WritePicture(RenderSession& session, QtTextRenderer& text, const std::string& path, PictureBuffers& buffers);

}  // namespace tonplot
