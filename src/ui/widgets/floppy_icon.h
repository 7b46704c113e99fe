#pragma once

#include <QIcon>

namespace tonplot {

// The floppy-disk symbol of the load and save buttons, drawn here rather than looked up in the
// desktop's icon theme (a search that costs a noticeable part of start-up).
QIcon FloppyIcon();

}  // namespace tonplot
