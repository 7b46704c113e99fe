#pragma once

#include <string_view>

#include <QByteArray>

#include "core/diagram/diagram_canvas.h"
#include "draw/png_encoder.h"

namespace tonplot::testing {

// The canvas as a PNG file from an encoder of its own, as the first picture of a run is written;
// empty on failure.
inline QByteArray EncodePng(const DiagramCanvas& canvas, PngCompression compression = PngCompression::Small) {
  PngEncoder encoder;
  const std::string_view bytes = encoder.Encode(canvas, compression);
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace tonplot::testing
