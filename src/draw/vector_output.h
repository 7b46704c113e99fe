#pragma once

#include <QByteArray>
#include <QFont>

#include "core/diagram/display_list.h"

namespace tonplot {

// The recorded picture as an SVG document whose view box is the image, one unit a pixel.
QByteArray SvgPicture(const DisplayList& list, int width, int height, const QFont& font);

// The recorded picture as a one-page PDF of width x height points (a pixel at 72 dpi), with
// no date or random identifier, so the same picture gives the same bytes.
QByteArray PdfPicture(const DisplayList& list, int width, int height, const QFont& font);

}  // namespace tonplot
