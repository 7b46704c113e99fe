#include "draw/picture_output.h"

#include <algorithm>
#include <cctype>

#include "core/files/file_replace.h"
#include "draw/png_output.h"
#include "draw/vector_output.h"

namespace tonplot {

namespace {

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

// The vector picture is the raster's own redraw, recorded as it is drawn.
bool WriteVectorPicture(const DrawDiagram& draw, DiagramCanvas& canvas, const QtTextRenderer& text,
                        const std::string& path, PictureFormat format) {
  DisplayList list;
  canvas.Record(&list);
  draw(canvas);
  const QByteArray bytes = format == PictureFormat::Svg
                               ? SvgPicture(list, canvas.Width(), canvas.Height(), text.font())
                               : PdfPicture(list, canvas.Width(), canvas.Height(), text.font());
  if (bytes.isEmpty()) return false;
  return ReplaceFileContents(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))) ==
         ReplaceStatus::Replaced;
}

bool WritePicture(const DrawDiagram& draw, int width, int height, QtTextRenderer& text, const std::string& path,
                  PictureBuffers& buffers) {
  // A canvas in the memory of the last one starts as white as a newly allocated one.
  DiagramCanvas canvas(width, height, text, std::move(buffers.raster));
  const PictureFormat format = PictureFormatOf(path);
  bool written = false;
  if (format == PictureFormat::Png) {
    draw(canvas);
    written = WriteCanvasPng(canvas, path, buffers.png);
  } else {
    written = WriteVectorPicture(draw, canvas, text, path, format);
  }
  buffers.raster = canvas.TakeRaster();
  return written;
}

}  // namespace tonplot
