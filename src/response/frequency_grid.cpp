/*
 * Builds the logarithmic frequency grid and turns a frequency back into a grid position with the
 * same ratio.
 */
#include "response/frequency_grid.h"

#include <cmath>

#include "response/number_text.h"

namespace tonplot {

double ComputeGridRatio() { return std::pow(GridFreqMax / GridFreqMin, 1.0 / (GridPointCount - 1.0)); }

namespace {

// The grid is the same for every load, so it is worked out once per process.
const std::vector<double>& TheGrid() {
  static const std::vector<double> grid = [] {
    const double ratio = ComputeGridRatio();
    std::vector<double> freqs(GridPoints, 0.0);
    freqs[0] = GridFreqMin;
    for (int j = 1; j < GridPoints; ++j) freqs[j] = freqs[j - 1] * ratio;
    // Rounding comes after all the products are done, so no point inherits the rounding error of
    // the one before.
    for (double& f : freqs) f = ReadNumber(FormatNumber("%-.2f", f));
    return freqs;
  }();
  return grid;
}

}  // namespace

double BuildFrequencyGrid(std::vector<double>& freqs) {
  freqs = TheGrid();
  return ComputeGridRatio();
}

long long GridIndexOf(double f, double gridRatio) {
  const double index = std::log10(f / GridFreqMin) / std::log10(gridRatio);
  // Written as a negation so that NaN is caught too; 0 Hz gives minus infinity and returns -(1LL
  // << 50).
  if (!(index > -1e15 && index < 1e15)) return index > 0 ? (1LL << 50) : -(1LL << 50);
  return static_cast<long long>(index);
}

}  // namespace tonplot
