#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tonplot {

// The text as the response reader sees it: carriage returns dropped, ended at the first 0x1A.
void PrepareExportText(std::string& bytes);

// A line in which the response reader finds numbers, as the reader divides the text into lines.
struct StrictLine {
  int readerLine = 0;        // as the line error counts: from 1 after the ignored first line
  std::size_t fileLine = 0;  // the file's line it lies in, from 1
  int count = 0;             // numbers found, at most 4 (the reader stops at a fourth)
  double numbers[4] = {0.0, 0.0, 0.0, 0.0};
};

struct StrictReading {
  std::vector<StrictLine> lines;  // every line after the first with a number, in order
  bool lineError = false;         // the last line holds a fourth number or one beyond a double
  bool anyPoint = false;          // some line holds three numbers
};

// What the response reader makes of a prepared text (carriage returns dropped, ended at 0x1A),
// line by line: the first 49 characters or the first line are skipped, later lines hold at most
// 511 characters, and numbers are the runs that start with a sign or digit, read as strtod reads
// their longest decimal prefix.
StrictReading ReadStrictly(std::string_view text);

}  // namespace tonplot
