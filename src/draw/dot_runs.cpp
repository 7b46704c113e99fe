/*
 * Turns loose dots into evenly spaced runs by sorting them, taking runs along rows, then
 * re-sorting what is left and taking runs along columns. Rows go first, so a dot shared by a row
 * and a column is missing from the column, which may split there.
 */
#include "draw/dot_runs.h"

#include <algorithm>

namespace tonplot {

namespace {

constexpr std::size_t kShortestRun = 3;

// Moves the runs of `dots`, sorted along rows (or columns when `vertical`), into `runs` and
// returns the dots left over.
std::vector<DotAt> TakeRuns(const std::vector<DotAt>& dots, bool vertical, std::vector<DotRun>& runs) {
  const auto along = [vertical](const DotAt& d) { return vertical ? d.y : d.x; };
  const auto across = [vertical](const DotAt& d) { return vertical ? d.x : d.y; };
  std::vector<DotAt> rest;
  for (std::size_t i = 0; i < dots.size();) {
    std::size_t end = i + 1;
    int step = 0;
    if (end < dots.size() && across(dots[end]) == across(dots[i])) {
      step = along(dots[end]) - along(dots[i]);
      while (end < dots.size() && across(dots[end]) == across(dots[i]) &&
             along(dots[end]) - along(dots[end - 1]) == step)
        ++end;
    }
    // Only the first dot is given up, since the next may start a run: x = 0, 5, 7, 9 leaves 0 and
    // then yields 5, 7, 9 at step 2.
    if (end - i < kShortestRun) {
      rest.push_back(dots[i++]);
      continue;
    }
    runs.push_back({dots[i].x, dots[i].y, step, static_cast<int>(end - i), vertical});
    i = end;
  }
  return rest;
}

}  // namespace

std::vector<DotRun> DotRuns(std::vector<DotAt> dots) {
  const auto byRow = [](const DotAt& a, const DotAt& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
  const auto byColumn = [](const DotAt& a, const DotAt& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
  std::sort(dots.begin(), dots.end(), byRow);
  // Needs the sort, which puts equal dots side by side; a duplicate left in would give a step of
  // 0.
  dots.erase(std::unique(dots.begin(), dots.end()), dots.end());
  std::vector<DotRun> runs;
  std::vector<DotAt> rest = TakeRuns(dots, false, runs);
  std::sort(rest.begin(), rest.end(), byColumn);
  rest = TakeRuns(rest, true, runs);
  for (const DotAt& d : rest) runs.push_back({d.x, d.y, 1, 1, false});
  return runs;
}

// `op` must not be `end`, as its colour is read first; if it is no dot, nothing is added and `op`
// comes back unchanged.
DisplayList::const_iterator GatherDots(DisplayList::const_iterator op, DisplayList::const_iterator end,
                                       std::vector<DotAt>& dots) {
  const TColor color = op->color;
  for (; op != end && op->kind == DrawOp::Kind::Dot && op->color == color; ++op) dots.push_back({op->x0, op->y0});
  return op;
}

}  // namespace tonplot
