#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/convert/export_layout.h"
#include "core/convert/export_reader.h"
#include "core/files/byte_source.h"

namespace tonplot {

// The first line of a converted file: column titles without digits, short enough for the
// reader to skip whole.
inline constexpr const char* kConvertedTitle = "Frequency (Hz)  Level (dB or Ohm)  Phase (deg)";

// The title line, then one line per point: frequency, level and phase, each in the shortest
// text that reads back to the same double.
std::string ConvertedText(const std::vector<ExportPoint>& points);

// The refusal of a file whose data lines hold no point above 0 Hz with finite values.
inline constexpr const char* kNoUsablePoint = "no point above 0 Hz with finite values";

struct ConvertedExport {
  std::string text;  // the strict text; empty when refused
  std::size_t dataLines = 0;
  std::size_t points = 0;
  // What the conversion leaves out of the file and how to take it instead, without the file's
  // name (e.g. `7 curves; took curve 1 "On Axis" (frequency column 1, level column 2, no
  // phase); --curve N picks another`); empty when it takes every column.
  std::string warning;
  // Why nothing was converted (e.g. "no data lines"); empty when `text` holds the points.
  std::string refusal;
};

// The conversion of an export's text in memory, as tonplot-convert, --import and the window's
// import make it: its usable points by rising frequency as strict text, with the warning and
// the refusal the program would print. The text is taken as the file's bytes are (byte-order
// marks, line ends, 0x1A, NUL bytes).
ConvertedExport ConvertExport(std::string_view text, const ExportRequest& request = {});

// The same for the bytes of `in` as they come, a chunk at a time; false when reading fails.
// `sizeHint`, the input's size when known, lets the text be made in one piece of memory.
bool ConvertExportStream(ByteSource& in, ConvertedExport& result, const ExportRequest& request = {},
                         std::size_t sizeHint = 0);

// A data line of an export as the conversion reads it.
struct ExportLine {
  std::size_t number = 0;  // the file's line, counted from 1
  ExportPoint point;
  bool usable = false;  // the frequency is above 0 Hz and all three values are finite
};

// The data lines of an export's bytes in file order, in the columns the conversion takes.
std::vector<ExportLine> ReadExportLines(std::string_view text, const ExportRequest& request = {});

// The points a converted text holds, by rising frequency.
std::vector<ExportPoint> ConvertedPoints(const ConvertedExport& converted);

}  // namespace tonplot
