#pragma once

// The common line layout of an export, plain decimals separated by blanks and tabs, read in one
// walk that also finds each number's shortest text where the line already holds it.

#include <string_view>

#include "core/response/decimal_scan.h"

namespace tonplot::plain {

inline bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// The shortest text of a plain decimal, when it is a piece of the decimal itself: the digits
// from the first that counts to the last that is not a padding zero, after a '-'. Empty when
// the value is zero, has more than 15 significant digits, its exponent form is shorter, or a
// '-' stands before padding zeros.
inline std::string_view ShortestPiece(const char* sign, const char* digits, const char* intEnd, const char* end) {
  const bool negative = *sign == '-';
  const char* point = intEnd != end ? intEnd : nullptr;
  if (digits == intEnd) return {};  // ".5": the text needs a leading zero
  const char* first = digits;
  while (first + 1 < intEnd && *first == '0') ++first;
  const char* last = end;
  if (point != nullptr) {
    while (last > point + 1 && last[-1] == '0') --last;
    if (last == point + 1) last = point;
  }
  int n = 0, e10 = 0;
  if (*first != '0') {
    e10 = static_cast<int>(intEnd - first) - 1;
    if (last <= intEnd) {
      const char* l = last;
      while (l > first && l[-1] == '0') --l;
      n = static_cast<int>(l - first);
    } else {
      n = static_cast<int>(intEnd - first) + static_cast<int>(last - point) - 1;
    }
  } else {
    if (point == nullptr || last == point) return {};  // zero: its sign is the writer's to show
    const char* f = point + 1;
    while (*f == '0') ++f;
    e10 = -static_cast<int>(f - point);
    n = static_cast<int>(last - f);
  }
  const int fixed = static_cast<int>(last - first);
  const int scientific = n + (n > 1 ? 1 : 0) + 2 + (e10 >= 100 || e10 <= -100 ? 3 : 2);
  if (n > 15 || fixed > scientific || (negative && first != digits)) return {};
  const char* from = negative ? sign : first;
  return std::string_view(from, static_cast<std::size_t>(last - from));
}

struct PlainNumber {
  double value = 0.0;
  std::string_view text;      // as the line writes it
  std::string_view shortest;  // see ShortestPiece
};

// Reads one plain decimal (sign, digits, at most one point, no exponent) at p, which a blank, a
// tab or the line feed must follow; false sends the line the general way.
inline bool ReadPlainNumber(const char*& p, PlainNumber& number) {
  const decimal::DecimalDigits d = decimal::ScanDigits<'.'>(p);
  const char* q = d.end;
  if (!IsBlankOrTab(*q) && *q != '\n') return false;
  if (!decimal::ExactPlainValue(d, number.value)) return false;
  number.text = std::string_view(p, static_cast<std::size_t>(q - p));
  number.shortest = ShortestPiece(p, d.digitsStart, d.intEnd, q);
  p = q;
  return true;
}

// Walks the line at p, which a line feed must end, calling take(number) for each number; returns
// the line feed, or null when the line is not of plain decimals separated by blanks and tabs.
template <typename Take>
inline const char* WalkPlainLine(const char* p, Take&& take) {
  for (;;) {
    while (IsBlankOrTab(*p)) ++p;
    if (*p == '\n') return p;
    PlainNumber number;
    if (!ReadPlainNumber(p, number)) return nullptr;
    take(number);
  }
}

}  // namespace tonplot::plain
