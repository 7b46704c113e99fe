#include "core/convert/decimal_field.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "core/response/decimal_scan.h"
#include "core/response/number_text.h"

namespace tonplot {

namespace {

constexpr std::size_t kFieldMax = 128;
constexpr int kExponentCap = 100000;  // far beyond any double, small enough never to overflow

// Where the marks of a number's digits stand, up to its exponent.
struct Marks {
  int points = 0, commas = 0;
  const char* lastPoint = nullptr;
  const char* lastComma = nullptr;
  const char* mantissaEnd = nullptr;  // the exponent's 'e', or the end
};

Marks FindMarks(const char* p, const char* e) {
  Marks m;
  for (; p != e && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') ++m.points, m.lastPoint = p;
    if (*p == ',') ++m.commas, m.lastComma = p;
  }
  m.mantissaEnd = p;
  return m;
}

// The digits before the decimal mark (or the exponent) form groups: one to three digits, then
// each separator followed by exactly three.
bool GroupsAreValid(const char* b, const char* intEnd, char group) {
  if (b != intEnd && (*b == '-' || *b == '+')) ++b;
  int run = 0;
  bool first = true;
  for (const char* p = b; p != intEnd; ++p) {
    if (IsDigit(*p)) {
      ++run;
      continue;
    }
    if (*p != group || run == 0 || (first && run > 3) || (!first && run != 3)) return false;
    first = false;
    run = 0;
  }
  return !first && run == 3;
}

bool BetweenDigits(const char* b, const char* at, const char* e) {
  return at != b && at + 1 != e && IsDigit(at[-1]) && IsDigit(at[1]);
}

// Reads the field with `group` separators left out and `decimal` as its mark.
bool ParseWithoutGroups(const char* b, const char* e, char group, char decimal, double& value) {
  char text[kFieldMax + 1];
  std::size_t n = 0;
  for (const char* p = b; p != e; ++p) {
    if (*p == group) continue;
    if (n == kFieldMax) return false;
    text[n++] = *p;
  }
  text[n] = '\0';  // what ParseDecimal's scan stops at
  return ParseDecimal(text, text + n, decimal, value);
}

// The decimal and group characters of a field whose digits hold a comma and no point.
bool CommaOnly(const char* b, const Marks& m, DecimalMark mark, FieldNumber& number, char& decimal, char& group) {
  if (mark == DecimalMark::Comma) {
    decimal = ',';
    return m.commas == 1;
  }
  const bool groups = GroupsAreValid(b, m.mantissaEnd, ',');
  if (mark == DecimalMark::Point || m.commas > 1) {
    group = ',';
    if (mark == DecimalMark::Undecided) number.decides = DecimalMark::Point;
    return groups;
  }
  if (groups) {
    number.ambiguous = true;
    group = ',';
    return true;
  }
  decimal = ',';
  number.decides = DecimalMark::Comma;
  return true;
}

}  // namespace

bool ParseDecimal(const char* b, const char* e, char mark, double& value) {
  const decimal::DecimalDigits d = mark == ',' ? decimal::ScanDigits<','>(b) : decimal::ScanDigits<'.'>(b);
  if (d.digits == 0 || d.end > e) return false;
  const char* p = d.end;
  int power = 0;
  if (p != e && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool negativePower = p != e && *p == '-';
    if (p != e && (*p == '-' || *p == '+')) ++p;
    if (p == e || !IsDigit(*p)) return false;
    for (; p != e && IsDigit(*p); ++p) power = std::min(power * 10 + (*p - '0'), kExponentCap);
    if (negativePower) power = -power;
  }
  if (p != e) return false;
  if (decimal::ExactValue(d, power, value)) return true;
  std::string text(b, e);
  if (d.intEnd != d.end) text[static_cast<std::size_t>(d.intEnd - b)] = '.';
  value = ReadNumber(text);
  return true;
}

bool ReadDecimalField(const char* b, const char* e, DecimalMark mark, FieldNumber& number) {
  number = FieldNumber();
  const Marks m = FindMarks(b, e);
  char decimal = '.', group = '\0';
  if (m.points > 0 && m.commas > 0) {
    const bool commaLast = m.lastComma > m.lastPoint;
    decimal = commaLast ? ',' : '.';
    group = commaLast ? '.' : ',';
    if ((commaLast ? m.commas : m.points) != 1) return false;
    if (!GroupsAreValid(b, commaLast ? m.lastComma : m.lastPoint, group)) return false;
    number.decides = commaLast ? DecimalMark::Comma : DecimalMark::Point;
  } else if (m.commas > 0) {
    if (!CommaOnly(b, m, mark, number, decimal, group)) return false;
  } else if (m.points == 1 && BetweenDigits(b, m.lastPoint, e)) {
    number.decides = DecimalMark::Point;
  }
  number.plain = m.mantissaEnd == e && group == '\0';
  if (group != '\0') return ParseWithoutGroups(b, e, group, decimal, number.value);
  return ParseDecimal(b, e, decimal, number.value);
}

}  // namespace tonplot
