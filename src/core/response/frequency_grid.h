#pragma once

#include <vector>

namespace tonplot {

inline constexpr double GridFreqMin = 5.0;
inline constexpr double GridFreqMax = 50000.0;
// Held as a double because loops compare an integer index with it.
inline constexpr double GridPointCount = 1000.0;
inline constexpr int kGridPoints = static_cast<int>(GridPointCount);

// (GridFreqMax / GridFreqMin) ^ (1 / (GridPointCount - 1)).
double ComputeGridRatio();

// Fills `freqs` with the grid (repeated multiplication, then each value printed "%-.2f" and
// read back) and returns the grid ratio.
double BuildFrequencyGrid(std::vector<double>& freqs);

// trunc(log10(f / GridFreqMin) / log10(gridRatio)); callers clamp it to the grid themselves.
long long GridIndexOf(double f, double gridRatio);

}  // namespace tonplot
