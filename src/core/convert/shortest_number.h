#pragma once

#include <string_view>

namespace tonplot {

// Room for any double written by WriteShortest.
inline constexpr int kShortestNumberMax = 32;

// Writes `value` exactly as std::to_chars(out, out + kShortestNumberMax, value) does (the
// shortest text that reads back to the same double, fixed or exponent form, whichever is
// shorter) and returns the end. Values of at most 15 significant digits take a quicker way.
char* WriteShortest(char* out, double value);

// Writes what WriteShortest writes for the value of `decimal` (an optional sign, digits with at
// most one point or decimal comma, no exponent) straight from its digits, when it has at most 15
// significant ones and the fixed form is the shorter; null otherwise, having written nothing.
char* WritePlainShortest(char* out, std::string_view decimal);

}  // namespace tonplot
