#pragma once

#include <QColor>

#include "core/response/response_slot.h"

namespace tonplot {

// A TColor (0x00BBGGRR) as a Qt colour, and back.
QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);

}  // namespace tonplot
