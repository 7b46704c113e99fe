/*
 * Builds the logarithmic frequency grid once, hands out copies of it, and converts a frequency
 * back to an index.
 */
#include "core/response/frequency_grid.h"

#include <cmath>

#include "core/response/number_text.h"

namespace tonplot {

namespace {

struct Grid {
  std::vector<double> freqs;
  double ratio = 0.0;
};

// The grid never changes, so its thousand print-and-read-back roundings are done once per process.
const Grid& TheGrid() {
  static const Grid grid = [] {
    Grid g;
    g.ratio = ComputeGridRatio();
    g.freqs.assign(kGridPoints, 0.0);
    g.freqs[0] = GridFreqMin;
    for (std::size_t j = 1; j < g.freqs.size(); ++j) g.freqs[j] = g.freqs[j - 1] * g.ratio;
    // Rounding waits until the multiplication is finished, so rounding errors do not feed into
    // later points.
    for (double& f : g.freqs) f = ReadNumber(FormatNumber("%-.2f", f));
    return g;
  }();
  return grid;
}

}  // namespace

double ComputeGridRatio() { return std::pow(GridFreqMax / GridFreqMin, 1.0 / (GridPointCount - 1.0)); }

double BuildFrequencyGrid(std::vector<double>& freqs) {
  const Grid& grid = TheGrid();
  freqs = grid.freqs;
  return grid.ratio;
}

long long GridIndexOf(double f, double gridRatio) {
  const double index = std::log10(f / GridFreqMin) / std::log10(gridRatio);
  // Keeps the cast below within range. A zero or negative frequency gives minus infinity or NaN,
  // fails this test and returns the large negative index.
  if (!(index > -1e15 && index < 1e15)) return index > 0 ? (1LL << 50) : -(1LL << 50);
  return static_cast<long long>(index);
}

}  // namespace tonplot
