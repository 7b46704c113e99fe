/*
 * Cleans an export's bytes, then lists the numbers found on each line as a reader with fixed line
 * lengths would. PrepareExportText has to run first, because ReadStrictly gives carriage returns
 * and 0x1A no special treatment. ReadStrictly cuts the text into lines and ScanLine fills each,
 * until the text ends or a line fails.
 */
#include "core/convert/strict_reading.h"

#include <cmath>

#include "core/response/number_text.h"

namespace tonplot {

namespace {

constexpr std::size_t kFirstLineMax = 49;
constexpr std::size_t kLineMax = 511;

bool OpensNumber(char c) { return c == '+' || c == '-' || IsDigit(c); }
bool ExtendsNumber(char c) { return OpensNumber(c) || c == '.' || c == 'e' || c == 'E'; }

// Scans one reader line [b, e) into `line`; false when it is a line error.
bool ScanLine(const char* b, const char* e, StrictLine& line, bool& anyPoint) {
  for (const char* p = b; p != e;) {
    if (!OpensNumber(*p)) {
      ++p;
      continue;
    }
    // A sign inside a run starts no new number: "20-3" is one run, read as 20.
    const char* start = p++;
    while (p != e && ExtendsNumber(*p)) ++p;
    const double value = ReadNumber(std::string_view(start, static_cast<std::size_t>(p - start)));
    line.numbers[line.count++] = value;
    if (line.count == 4 || !std::isfinite(value)) return false;
    if (line.count == 3) anyPoint = true;
  }
  return true;
}

}  // namespace

void PrepareExportText(std::string& bytes) {
  const std::size_t eof = bytes.find('\x1a');
  if (eof != std::string::npos) bytes.resize(eof);
  if (bytes.find('\r') != std::string::npos) std::erase(bytes, '\r');
}

StrictReading ReadStrictly(std::string_view text) {
  StrictReading reading;
  const char* p = text.data();
  const char* const end = p + text.size();
  std::size_t fileLine = 1;
  for (std::size_t n = 0; p != end && *p != '\n' && n < kFirstLineMax; ++n) ++p;
  if (p != end && *p == '\n') ++p, ++fileLine;

  for (int readerLine = 1; p != end; ++readerLine) {
    // A line of 600 characters becomes reader lines of 511 and 89 with the same fileLine; a number
    // across the cut is split.
    const char* limit = static_cast<std::size_t>(end - p) > kLineMax ? p + kLineMax : end;
    const char* lineEnd = p;
    while (lineEnd != limit && *lineEnd != '\n') ++lineEnd;
    StrictLine line;
    line.readerLine = readerLine;
    line.fileLine = fileLine;
    const bool sound = ScanLine(p, lineEnd, line, reading.anyPoint);
    if (line.count > 0) reading.lines.push_back(line);
    if (!sound) {
      reading.lineError = true;
      return reading;
    }
    p = lineEnd;
    if (p != end && *p == '\n') ++p, ++fileLine;
  }
  return reading;
}

}  // namespace tonplot
