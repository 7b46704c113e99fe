#pragma once

#include <QByteArray>
#include <QFont>

#include "core/diagram/display_list.h"

namespace tonplot {

// The recorded picture as a one-page PDF of `scale` times width x height points (a pixel at 72 dpi
// when `scale` is 1), with no date or random identifier, so the same picture gives the same bytes
// in every time zone.
QByteArray PdfPicture(const DisplayList& list, int width, int height, const QFont& font, int scale = 1);

}  // namespace tonplot
