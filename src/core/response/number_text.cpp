#include "core/response/number_text.h"

#include <locale.h>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tonplot {

namespace {

// The format is a LiteralFormat, written in this program, so its arguments match it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
template <typename T>
std::string FormatOne(LiteralFormat format, T value) {
  char small[64];
  const int n = std::snprintf(small, sizeof small, format.Text(), value);
  if (n < 0) return std::string();
  if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), format.Text(), value);
  big.resize(static_cast<std::size_t>(n));
  return big;
}
#pragma GCC diagnostic pop

// strtod in the "C" locale, whatever locale the process runs in; only reached for numbers
// outside the double range, where it gives +-HUGE_VAL or the underflowed value.
double StrtodC(const std::string& text) {
  static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(text.c_str(), nullptr, cLocale);
}

}  // namespace

std::string FormatNumber(LiteralFormat format, double value) { return FormatOne(format, value); }

void AppendFixed(std::string& out, double value, int decimals) {
  // The largest double has 309 digits before the point; this leaves room for its sign, the point
  // and a hundred decimals.
  char buffer[416];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec == std::errc()) out.append(buffer, result.ptr);
}

std::string FormatInt(LiteralFormat format, int value) { return FormatOne(format, value); }

namespace {

// Length of the longest prefix of `s` (no leading blanks skipped) that forms a decimal number;
// 0 when there is none.
std::size_t DecimalPrefixLength(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  std::size_t end = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t expDigits = 0;
    while (j < s.size() && IsDigit(s[j])) ++j, ++expDigits;
    if (expDigits > 0) end = j;
  }
  return end;
}

}  // namespace

double ReadNumber(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  const std::string_view rest = text.substr(start);
  const std::size_t len = DecimalPrefixLength(rest);
  if (len == 0) return 0.0;
  std::string_view number = rest.substr(0, len);
  bool negative = false;
  if (number[0] == '+' || number[0] == '-') {
    negative = number[0] == '-';
    number.remove_prefix(1);
  }
  double value = 0.0;
  const auto [ptr, ec] =
      std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) value = StrtodC(std::string(number));
  (void)ptr;
  return negative ? -value : value;
}

double RoundTrip(LiteralFormat format, double value) { return ReadNumber(FormatNumber(format, value)); }

}  // namespace tonplot
