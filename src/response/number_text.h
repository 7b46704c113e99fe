#pragma once

#include <string>
#include <string_view>

namespace tonplot {

// Prints one double with a printf format that must be a string literal of this program.
std::string FormatNumber(const char* literalFormat, double value);

// Prints one int with a printf format that must be a string literal of this program.
std::string FormatInt(const char* literalFormat, int value);

// Reads text the way strtod reads a decimal number: leading blanks skipped, the longest leading
// decimal number counts, no number reads as 0. Only decimal notation is accepted (no inf, nan
// or hexadecimal). A number too large for a double gives +-infinity.
double ReadNumber(std::string_view text);

// Length of the longest prefix of `text` (no leading blanks skipped) that forms a decimal
// number; 0 when there is none.
std::size_t DecimalPrefixLength(std::string_view text);

// An ASCII decimal digit, whatever the locale.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Prints with the format and reads the text back, so the value holds exactly what is shown.
double RoundTrip(const char* literalFormat, double value);

}  // namespace tonplot
