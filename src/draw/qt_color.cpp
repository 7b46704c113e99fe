/*
 * Packs and unpacks colour channels with red lowest; alpha is dropped one way, opaque the other.
 */
#include "draw/qt_color.h"

namespace tonplot {

QColor ToQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

TColor FromQColor(const QColor& c) {
  return static_cast<TColor>(c.red()) | (static_cast<TColor>(c.green()) << 8) | (static_cast<TColor>(c.blue()) << 16);
}

}  // namespace tonplot
