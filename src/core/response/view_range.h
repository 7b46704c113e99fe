#pragma once

namespace tonplot {

inline constexpr double DbRangeLow = 1.0;
inline constexpr double DbRangeHigh = 100.0;
inline constexpr double ZMaxLow = 1.0;
inline constexpr double ZMaxHigh = 300.0;

// The part of the responses the diagram shows: the frequency range, the dB span below the scale
// top and the highest ohm value.
struct ViewRange {
  double ViewFreqMin = 20.0;
  double ViewFreqMax = 20000.0;
  double DbRange = 40.0;
  double ZMax = 40.0;
};

}  // namespace tonplot
