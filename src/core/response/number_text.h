#pragma once

#include <string>
#include <string_view>

namespace tonplot {

// A printf format that is a string literal of this program: the constructor runs at compile time,
// so no text read at run time can become a format.
class LiteralFormat {
 public:
  // Implicit, so that a call reads FormatNumber("%-.2f", v).
  consteval LiteralFormat(const char* literal) : text_(literal) {}  // NOLINT(google-explicit-constructor)
  const char* Text() const { return text_; }

 private:
  const char* text_;
};

// Prints one double with a printf format.
std::string FormatNumber(LiteralFormat format, double value);

// Appends `value` with `decimals` digits after the point, the text "%.Nf" gives in the C locale
// (both round correctly), without parsing a format.
void AppendFixed(std::string& out, double value, int decimals);

// Prints one int with a printf format.
std::string FormatInt(LiteralFormat format, int value);

// Reads text the way strtod reads a decimal number: leading blanks skipped, the longest leading
// decimal number counts, no number reads as 0. Only decimal notation is accepted (no inf, nan
// or hexadecimal). A number too large for a double gives +-infinity.
double ReadNumber(std::string_view text);

// An ASCII decimal digit, whatever the locale.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Prints with the format and reads the text back, so the value holds exactly what is shown.
double RoundTrip(LiteralFormat format, double value);

}  // namespace tonplot
