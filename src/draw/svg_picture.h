#pragma once

#include <QFont>

#include <string>

#include "core/diagram/display_list.h"

namespace tonplot {

// The recorded picture as an SVG document whose view box is the image, one unit a pixel, shown at
// `scale` times that size. Shared attributes are given once on the outer group, dotted grid lines
// are dashed lines, and text holds only characters XML allows (others become U+FFFD).
std::string SvgPicture(const DisplayList& list, int width, int height, const QFont& font, int scale = 1);

// Appends `text` as XML character data: markup characters escaped, bytes that are no UTF-8 and
// characters XML 1.0 does not allow replaced by U+FFFD.
void AppendXmlText(std::string& out, std::string_view text);

}  // namespace tonplot
