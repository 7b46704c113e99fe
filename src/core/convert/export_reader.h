#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/byte_source.h"

namespace tonplot {

// One measured point of another program's export.
struct ExportPoint {
  double freq = 0.0;   // Hz
  double level = 0.0;  // dB or ohm
  double phase = 0.0;  // degrees; 0 when the line has no third field
  friend bool operator==(const ExportPoint&, const ExportPoint&) = default;
};

// A line whose fields are all decimal numbers, at least two of them.
struct ExportLine {
  std::size_t number = 0;  // the file's line, counted from 1 with the first line
  ExportPoint point;
  bool usable = false;  // the frequency is above 0 Hz and all three values are finite
};

// A data line's first three fields as the line writes them, for writing them again unchanged.
struct ExportFields {
  ExportPoint point;
  std::string_view text[3];               // quotes and blanks removed; empty for an absent phase
  bool plain[3] = {false, false, false};  // digits with at most a point or decimal comma, no exponent
  // The part of a field that is already its shortest text (no '+', padding zeros or exponent
  // form to drop); empty when it has to be worked out.
  std::string_view shortest[3];
};

// The text as both readers see it: carriage returns dropped, ended at the first 0x1A byte.
void PrepareExportText(std::string& bytes);

// Reads all of `in` into `bytes`; false on a read error.
bool ReadAllBytes(ByteSource& in, std::string& bytes);

// The data lines of a prepared text in file order. Each line's fields are split on ';' when it
// holds one, else on tabs and blanks when it holds a tab (a comma inside a field is then a
// decimal comma), else on blanks when every blank-separated field holds at most one comma,
// between two digits, and there are two fields or more (decimal commas), else on commas and
// blanks. Blanks around fields, trailing empty fields and the double quotes round a field are
// dropped.
std::vector<ExportLine> ReadExportLines(std::string_view text);

// The frequency is above 0 Hz and all three values are finite.
inline bool IsUsable(const ExportPoint& p) {
  return p.freq > 0.0 && std::isfinite(p.freq) && std::isfinite(p.level) && std::isfinite(p.phase);
}

// Reads the line that starts at `line` (up to its line feed or `end`, where a line feed must
// stand, readable, after the text); `data` tells whether it is a data line, whose fields are then
// in `fields`. Returns where the next line starts.
const char* ReadExportLine(const char* line, const char* end, ExportFields& fields, bool& data);

struct ExportPoints {
  std::vector<ExportPoint> points;  // usable points by rising frequency, the last of equal ones
  std::size_t dataLines = 0;
};

// The usable points of a prepared text, as they are converted.
ExportPoints ReadExportPoints(std::string_view text);

// Sorts points read in file order by frequency, keeping the last of equal frequencies.
void OrderPoints(std::vector<ExportPoint>& points);

}  // namespace tonplot
