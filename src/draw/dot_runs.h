#pragma once

#include <vector>

#include "core/diagram/display_list.h"

namespace tonplot {

// Dots of one colour in a straight line at one spacing: a dotted grid line is one run, a dot that
// lines up with no others a run of one.
struct DotRun {
  int x = 0;  // the first dot
  int y = 0;
  int step = 1;   // pixels from one dot to the next
  int count = 1;  // dots in the run
  bool vertical = false;
  bool operator==(const DotRun&) const = default;
};

struct DotAt {
  int x = 0;
  int y = 0;
  bool operator==(const DotAt&) const = default;
};

// The distinct dots of `dots` as runs: three or more evenly spaced dots of a row, then of a column,
// make one run each; every dot lies in exactly one run.
std::vector<DotRun> DotRuns(std::vector<DotAt> dots);

// Adds the dots of one colour from `op` on to `dots`, and returns the first operation after them.
DisplayList::const_iterator GatherDots(DisplayList::const_iterator op, DisplayList::const_iterator end,
                                       std::vector<DotAt>& dots);

}  // namespace tonplot
