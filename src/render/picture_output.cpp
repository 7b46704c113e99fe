/*
 * Draws the session's diagram once and stores it as PNG, SVG or PDF, chosen from the path's
 * extension. PNG is written from the canvas pixels; the vector formats are built from a
 * DisplayList filled during the same Draw call, so both kinds come from one drawing routine.
 */
#include "render/picture_output.h"

#include <algorithm>
#include <cctype>

#include "qtdraw/png_output.h"
#include "render/vector_output.h"
#include "files/file_replace.h"

namespace tonplot {

namespace {

// suffix must be given in lower case, because only the characters of path are lowered. The size
// test keeps the iterator from starting before the path's first character.
bool EndsWithNoCase(const std::string& path, std::string_view suffix) {
  if (path.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), path.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

}  // namespace

PictureFormat PictureFormatOf(const std::string& path) {
  if (EndsWithNoCase(path, ".svg")) return PictureFormat::Svg;
  if (EndsWithNoCase(path, ".pdf")) return PictureFormat::Pdf;
  return PictureFormat::Png;
}

bool WritePicture(RenderSession& session, QtTextRenderer& text, const std::string& path) {
  const DiagramGeometry& geometry = session.State().Geometry;
  DiagramCanvas canvas(geometry.ImageWidth, geometry.ImageHeight, text);
  const PictureFormat format = PictureFormatOf(path);
  if (format == PictureFormat::Png) {
    session.Draw(canvas);
    return WriteCanvasPng(canvas, path);
  }
  // The vector picture is the raster's own redraw, recorded as it is drawn.
  DisplayList list;
  // Recording has to start before Draw, or list would miss the drawing calls.
  canvas.Record(&list);
  session.Draw(canvas);
  const QByteArray bytes = format == PictureFormat::Svg
                               ? SvgPicture(list, canvas.Width(), canvas.Height(), text.font())
                               : PdfPicture(list, canvas.Width(), canvas.Height(), text.font());
  // Returning here leaves a file already at path untouched.
  if (bytes.isEmpty()) return false;
  return ReplaceFileContents(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))) ==
         ReplaceStatus::Replaced;
}

}  // namespace tonplot
