#pragma once

namespace tonplot {

// Room for any double written by WriteShortest.
inline constexpr int kShortestNumberMax = 32;

// Writes `value` exactly as std::to_chars(out, out + kShortestNumberMax, value) does (the
// shortest text that reads back to the same double, fixed or exponent form, whichever is
// shorter) and returns the end. Values of at most 15 significant digits take a quicker way.
char* WriteShortest(char* out, double value);

}  // namespace tonplot
