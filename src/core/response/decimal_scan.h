#pragma once

// The decimal fast path that the response reader and the converter share: a mantissa of at most
// 2^53 scaled by a power of ten up to 1e22 is one correctly rounded operation, so the value is
// the one strtod gives.

#include <cstdint>

namespace tonplot::decimal {

inline constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr int kExactPowerMax = 22;
inline constexpr std::uint64_t kExactMantissaMax = std::uint64_t{1} << 53;

// The value of a decimal digit; above 9 for any other byte.
inline unsigned DigitOf(char c) { return static_cast<unsigned char>(c) - unsigned{'0'}; }

// Reads the run of decimal digits at p into `mantissa`; returns the end of the run, which a
// byte that is no digit must bound. More than 19 digits overflow `mantissa`, which the caller
// tells by the count.
inline const char* ReadDigits(const char* p, std::uint64_t& mantissa) {
  // A local of its own stays in a register: the bytes read could alias `mantissa` itself.
  std::uint64_t m = mantissa;
  for (unsigned d; (d = DigitOf(*p)) <= 9; ++p) m = m * 10 + d;
  mantissa = m;
  return p;
}

// The digits of a decimal without its exponent: [sign] digits [mark digits].
struct DecimalDigits {
  const char* digitsStart = nullptr;  // after the sign
  const char* intEnd = nullptr;       // the mark, or the end when there is none
  const char* end = nullptr;          // after the last digit
  std::uint64_t mantissa = 0;
  int digits = 0;    // significant and padding digits together
  int exponent = 0;  // minus the number of fraction digits
  bool negative = false;
};

// Scans [sign] digits [mark digits] at p; `Mark` is the decimal mark ('.' or ',').
template <char Mark>
inline DecimalDigits ScanDigits(const char* p) {
  DecimalDigits d;
  d.negative = *p == '-';
  p += d.negative | (*p == '+');  // without a branch: the signs of phases follow no pattern
  d.digitsStart = p;
  p = ReadDigits(p, d.mantissa);
  d.intEnd = p;
  d.digits = static_cast<int>(p - d.digitsStart);
  if (*p == Mark) {
    const char* fraction = ++p;
    p = ReadDigits(p, d.mantissa);
    d.exponent = -static_cast<int>(p - fraction);
    d.digits -= d.exponent;
  }
  d.end = p;
  return d;
}

// mantissa * 10^exponent for a mantissa of at most 2^53 and |exponent| of at most 22: one
// correctly rounded operation.
inline double ScaledExactly(std::uint64_t mantissa, int exponent) {
  return exponent < 0 ? static_cast<double>(mantissa) / kPowersOfTen[-exponent]
                      : static_cast<double>(mantissa) * kPowersOfTen[exponent];
}

// Signs as factors, for values whose signs follow no pattern a branch predictor could learn.
inline constexpr double kSigns[2] = {1.0, -1.0};

// The digits converted exactly, times 10^power; false when they hold no digit or do not
// convert in one exact operation.
inline bool ExactValue(const DecimalDigits& d, int power, double& value) {
  const int exponent = d.exponent + power;
  if (d.digits == 0 || d.digits > 19 || d.mantissa > kExactMantissaMax) return false;
  if (exponent < -kExactPowerMax || exponent > kExactPowerMax) return false;
  value = ScaledExactly(d.mantissa, exponent) * kSigns[d.negative];
  return true;
}

// The same for digits without an exponent part (a fraction's at most): one division, with none
// of the exponent's range checks that a decimal without exponent cannot need.
inline bool ExactPlainValue(const DecimalDigits& d, double& value) {
  if (d.digits == 0 || d.digits > 19 || d.mantissa > kExactMantissaMax || d.exponent < -kExactPowerMax) return false;
  value = static_cast<double>(d.mantissa) / kPowersOfTen[-d.exponent] * kSigns[d.negative];
  return true;
}

}  // namespace tonplot::decimal
