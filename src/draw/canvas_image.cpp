#include "draw/canvas_image.h"

namespace tonplot {

QImage CanvasToImage(const DiagramCanvas& canvas) {
  QImage image(canvas.Width(), canvas.Height(), QImage::Format_RGB32);
  const auto& raster = canvas.Raster();
  const int width = canvas.Width();
  for (int y = 0; y < canvas.Height(); ++y) {
    // Distinct pointers and plain shifts let the compiler swap red and blue many pixels at a time.
    QRgb* __restrict line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const TColor* __restrict row = raster.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      const TColor c = row[x];
      line[x] = 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
    }
  }
  return image;
}

}  // namespace tonplot
