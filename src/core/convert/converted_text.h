#pragma once

#include <string>
#include <vector>

#include "core/convert/export_reader.h"
#include "core/files/byte_source.h"

namespace tonplot {

// The first line of a converted file: column titles without digits, short enough for the
// reader to skip whole.
inline constexpr const char* kConvertedTitle = "Frequency (Hz)  Level (dB or Ohm)  Phase (deg)";

// The title line, then one line per point: frequency, level and phase, each in the shortest
// text that reads back to the same double.
std::string ConvertedText(const std::vector<ExportPoint>& points);

struct ConvertedExport {
  std::string text;
  std::size_t dataLines = 0;
  std::size_t points = 0;
};

// ConvertedText of the usable points of a prepared text, with its data line and point counts.
// A file already in frequency order is written in one pass, each number from its own digits
// where they are its shortest text.
ConvertedExport ConvertExport(std::string_view text);

// The same for the bytes of `in` as they come (carriage returns dropped, ended at 0x1A), a chunk
// at a time; false when reading fails. `sizeHint`, the input's size when known, lets the text be
// made in one piece of memory.
bool ConvertExportStream(ByteSource& in, ConvertedExport& result, std::size_t sizeHint = 0);

}  // namespace tonplot
