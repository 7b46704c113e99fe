#include "core/convert/shortest_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/response/decimal_scan.h"

namespace tonplot {

namespace {

using decimal::kPowersOfTen;
constexpr std::uint64_t kLow15 = 100000000000000;  // 10^14: the smallest 15-digit integer
constexpr std::uint64_t kHigh15 = kLow15 * 10;
constexpr double kTwoTo53 = 9007199254740992.0;

// a * 10^s, and its inverse, each one correctly rounded operation for |s| <= 22.
double Scale(double a, int s) { return s >= 0 ? a * kPowersOfTen[s] : a / kPowersOfTen[-s]; }

// The decimal exponent of the leading digit of a (a > 0), from its binary exponent and at most
// a step's correction.
int DecimalExponent(double a) {
  int e2 = 0;
  std::frexp(a, &e2);
  return static_cast<int>(std::floor((e2 - 1) * 0.30102999566398120));
}

// The 15-digit integer m with m * 10^(e10 - 14) == a exactly as a reader rounds it, if there is
// one: then a was written with at most 15 significant digits, and those are its shortest text.
bool FifteenDigits(double a, std::uint64_t& m, int& e10) {
  e10 = DecimalExponent(a);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int s = 14 - e10;
    if (s < -22 || s > 22) return false;
    const double scaled = Scale(a, s);
    if (scaled >= static_cast<double>(kHigh15) - 0.5) {
      ++e10;
      continue;
    }
    if (scaled < static_cast<double>(kLow15) - 0.5) {
      --e10;
      continue;
    }
    m = static_cast<std::uint64_t>(std::llround(scaled));
    if (m >= kHigh15) {
      ++e10;
      continue;
    }
    return Scale(static_cast<double>(m), -s) == a;
  }
  return false;
}

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// Writes the n digits of m (no leading zero) ending at `end`.
void WriteDigits(char* end, std::uint64_t m) {
  do {
    *--end = static_cast<char>('0' + m % 10);
    m /= 10;
  } while (m != 0);
}

int DigitCount(std::uint64_t m) {
  int n = 1;
  while (m >= 10) m /= 10, ++n;
  return n;
}

int ExponentLength(int e10) { return (e10 >= 100 || e10 <= -100) ? 3 : 2; }

// Lays out n digits whose first has decimal exponent e10, as to_chars chooses: the fixed form
// unless the exponent form is shorter.
char* Layout(char* out, const char* digits, int n, int e10) {
  const int exponentDigits = ExponentLength(e10);
  const int scientific = n + (n > 1 ? 1 : 0) + 2 + exponentDigits;
  const int fixed = e10 >= n - 1 ? e10 + 1 : (e10 >= 0 ? n + 1 : n + 1 - e10);
  if (fixed <= scientific) {
    if (e10 >= n - 1) {
      std::memcpy(out, digits, static_cast<std::size_t>(n));
      std::memset(out + n, '0', static_cast<std::size_t>(e10 - n + 1));
      return out + e10 + 1;
    }
    if (e10 >= 0) {
      std::memcpy(out, digits, static_cast<std::size_t>(e10 + 1));
      out[e10 + 1] = '.';
      std::memcpy(out + e10 + 2, digits + e10 + 1, static_cast<std::size_t>(n - e10 - 1));
      return out + n + 1;
    }
    out[0] = '0';
    out[1] = '.';
    std::memset(out + 2, '0', static_cast<std::size_t>(-e10 - 1));
    std::memcpy(out + 1 - e10, digits, static_cast<std::size_t>(n));
    return out + n + 1 - e10;
  }
  *out++ = digits[0];
  if (n > 1) {
    *out++ = '.';
    std::memcpy(out, digits + 1, static_cast<std::size_t>(n - 1));
    out += n - 1;
  }
  *out++ = 'e';
  *out++ = e10 < 0 ? '-' : '+';
  const int power = e10 < 0 ? -e10 : e10;
  if (exponentDigits == 3) *out++ = static_cast<char>('0' + power / 100);
  *out++ = static_cast<char>('0' + power / 10 % 10);
  *out++ = static_cast<char>('0' + power % 10);
  return out;
}

}  // namespace

char* WritePlainShortest(char* out, std::string_view decimal) {
  const char* p = decimal.data();
  const char* const e = p + decimal.size();
  // Without a branch: the signs of phases follow no pattern a predictor could learn.
  const bool negative = p != e && *p == '-';
  p += negative | (p != e && *p == '+');
  const char* intBegin = p;
  while (p != e && IsDigitChar(*p)) ++p;
  const char* intEnd = p;
  const char* fracBegin = p == e ? e : p + 1;
  const char* fracEnd = e;
  while (intBegin != intEnd && *intBegin == '0') ++intBegin;
  while (fracEnd != fracBegin && fracEnd[-1] == '0') --fracEnd;
  const int intDigits = static_cast<int>(intEnd - intBegin);
  const int fracDigits = static_cast<int>(fracEnd - fracBegin);
  if (intDigits == 0 && fracDigits == 0) return nullptr;  // zero: to_chars decides its sign
  int n = 0, e10 = 0;
  if (intDigits > 0) {
    e10 = intDigits - 1;
    const char* last = intEnd;
    if (fracDigits == 0)
      while (last[-1] == '0') --last;
    n = static_cast<int>(last - intBegin) + fracDigits;
  } else {
    const char* first = fracBegin;
    while (*first == '0') ++first;
    e10 = -static_cast<int>(first - fracBegin) - 1;
    n = static_cast<int>(fracEnd - first);
  }
  const int fixed = (intDigits > 0 ? intDigits : 1) + (fracDigits > 0 ? 1 + fracDigits : 0);
  const int scientific = n + (n > 1 ? 1 : 0) + 2 + ExponentLength(e10);
  if (n > 15 || fixed > scientific) return nullptr;
  *out = '-';
  out += negative;
  if (intDigits == 0) *out++ = '0';
  for (const char* d = intBegin; d != intEnd; ++d) *out++ = *d;
  if (fracDigits > 0) {
    *out++ = '.';
    for (const char* d = fracBegin; d != fracEnd; ++d) *out++ = *d;
  }
  return out;
}

char* WriteShortest(char* out, double value) {
  if (value == 0.0 || !std::isfinite(value)) return std::to_chars(out, out + kShortestNumberMax, value).ptr;
  const double a = std::fabs(value);
  std::uint64_t m = 0;
  int e10 = 0;
  // Integers from 2^53 on are written in fixed form with all their exact digits.
  if (a >= kTwoTo53 || !FifteenDigits(a, m, e10)) return std::to_chars(out, out + kShortestNumberMax, value).ptr;
  while (m % 10 == 0) m /= 10;
  const int n = DigitCount(m);
  char digits[16];
  WriteDigits(digits + n, m);
  if (value < 0) *out++ = '-';
  return Layout(out, digits, n, e10);
}

}  // namespace tonplot
