#include "draw/picture_output.h"

#include <QPainter>

#include <bit>

#include "core/files/file_replace.h"
#include "core/files/path_split.h"
#include "draw/pdf_picture.h"
#include "draw/svg_picture.h"
#include "draw/vector_painter.h"

namespace tonplot {

namespace {

// The recorded drawing replayed smoothly at `scale` times the size, as a PNG.
std::string_view ScaledPng(const DisplayList& list, int width, int height, const QFont& font,
                           const PictureOptions& options, PictureBuffers& buffers) {
  const QSize size(width * options.scale, height * options.scale);
  // Red, green, blue and a pad byte in memory: a canvas's TColor on a little-endian machine.
  if (buffers.scaled.size() != size) buffers.scaled = QImage(size, QImage::Format_RGBX8888);
  buffers.scaled.fill(Qt::white);
  QPainter painter(&buffers.scaled);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(options.scale, options.scale);
  PaintDisplayList(painter, list, font);
  painter.end();
  const auto* pixels = reinterpret_cast<const TColor*>(buffers.scaled.constBits());
  if constexpr (std::endian::native == std::endian::little)
    return buffers.png.Encode(pixels, size.width(), size.height(), options.compression);
  std::vector<TColor> swapped(pixels, pixels + static_cast<std::size_t>(size.width() * size.height()));
  for (TColor& c : swapped) c = (c >> 24 & 0xFFu) | (c >> 8 & 0xFF00u) | (c << 8 & 0xFF0000u);
  return buffers.png.Encode(swapped.data(), size.width(), size.height(), options.compression);
}

// The bytes of the picture in `format`; `vector` holds them when they are not the encoder's.
std::string_view PictureBytes(const DrawDiagram& draw, DiagramCanvas& canvas, const QtTextRenderer& text,
                              PictureFormat format, const PictureOptions& options, PictureBuffers& buffers,
                              std::string& vector) {
  if (format == PictureFormat::Png && options.scale == 1) {
    draw(canvas);
    return buffers.png.Encode(canvas, options.compression);
  }
  // The larger and the vector pictures are the raster's own redraw, recorded as it is drawn.
  DisplayList list;
  canvas.Record(&list);
  draw(canvas);
  const int w = canvas.Width(), h = canvas.Height();
  if (format == PictureFormat::Png) return ScaledPng(list, w, h, text.font(), options, buffers);
  if (format == PictureFormat::Svg) {
    vector = SvgPicture(list, w, h, text.font(), options.scale);
  } else {
    const QByteArray pdf = PdfPicture(list, w, h, text.font(), options.scale);
    vector.assign(pdf.constData(), static_cast<std::size_t>(pdf.size()));
  }
  return vector;
}

}  // namespace

PictureFormat PictureFormatOf(const std::string& path) {
  if (EndsWithNoCase(path, ".svg")) return PictureFormat::Svg;
  if (EndsWithNoCase(path, ".pdf")) return PictureFormat::Pdf;
  return PictureFormat::Png;
}

bool WritePicture(const DrawDiagram& draw, int width, int height, QtTextRenderer& text, const std::string& path,
                  PictureBuffers& buffers, const PictureOptions& options) {
  if (options.scale < 1 || options.scale > kMaxPictureScale) return false;
  // A canvas in the memory of the last one starts as white as a newly allocated one.
  DiagramCanvas canvas(width, height, text, std::move(buffers.raster));
  std::string vector;
  const std::string_view bytes = PictureBytes(draw, canvas, text, PictureFormatOf(path), options, buffers, vector);
  buffers.raster = canvas.TakeRaster();
  // Replaced like the text saves, so a failed write leaves the old picture whole.
  return !bytes.empty() && ReplaceFileContents(path, bytes) == ReplaceStatus::Replaced;
}

}  // namespace tonplot
