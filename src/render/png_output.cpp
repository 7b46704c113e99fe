/*
 * Stores a canvas as a PNG file and, separately, copies one into a QImage; the file path does not
 * go through the image.
 */
#include "render/png_output.h"

#include "response/file_replace.h"
#include "render/png_encoder.h"

namespace tonplot {

QImage CanvasToImage(const DiagramCanvas& canvas) {
  QImage image(canvas.Width(), canvas.Height(), QImage::Format_RGB32);
  const auto& raster = canvas.Raster();
  for (int y = 0; y < canvas.Height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Widened before multiplying, so the offset is not computed in int.
    const TColor* row = raster.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.Width());
    for (int x = 0; x < canvas.Width(); ++x) {
      const TColor c = row[x];
      // TColor has red in the low byte, QRgb has blue there: 0x302010 becomes 0xFF102030.
      line[x] = qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
    }
  }
  return image;
}

bool WriteCanvasPng(const DiagramCanvas& canvas, const std::string& path) {
  const QByteArray bytes = EncodePng(canvas);
  // An empty encoding must not replace the existing picture.
  if (bytes.isEmpty()) return false;
  // Replaced like the text saves, so a failed write leaves the old picture whole.
  return ReplaceFileContents(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))) ==
         ReplaceStatus::Replaced;
}

}  // namespace tonplot
