#pragma once

#include <string>
#include <vector>

#include "convert/export_reader.h"

namespace tonplot {

// The first line of a converted file: column titles without digits, short enough for the
// reader to skip whole.
inline constexpr const char* kConvertedTitle = "Frequency (Hz)  Level (dB or Ohm)  Phase (deg)";

// The title line, then one line per point: frequency, level and phase, each in the shortest
// text that reads back to the same double.
std::string ConvertedText(const std::vector<ExportPoint>& points);

}  // namespace tonplot
