#include "core/convert/export_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/convert/plain_line.h"
#include "core/response/number_text.h"

namespace tonplot {

namespace {

using plain::IsBlankOrTab;
using plain::kExactMantissaMax;
using plain::kExactPowers;
using plain::PlainNumber;
using plain::WalkPlainLine;
constexpr int kExponentCap = 100000;  // far beyond any double, small enough never to overflow

bool IsBlank(char c) { return c == ' '; }

// The value of a field that is a decimal number (optional sign, digits with an optional point
// or a point and digits, optional exponent), `decimalComma` letting a comma stand for the point;
// false for any other field. Rounds as strtod does.
bool ParseDecimal(const char* b, const char* e, bool decimalComma, double& value, bool& plain) {
  const char* p = b;
  const bool negative = p != e && *p == '-';
  if (p != e && (*p == '-' || *p == '+')) ++p;
  std::uint64_t mantissa = 0;
  int digits = 0, exponent = 0;
  for (; p != e && IsDigit(*p); ++p, ++digits) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
  const char* point = nullptr;
  if (p != e && (*p == '.' || (decimalComma && *p == ','))) {
    point = p++;
    for (; p != e && IsDigit(*p); ++p, ++digits, --exponent) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
  }
  if (digits == 0) return false;
  plain = true;
  if (p != e && (*p == 'e' || *p == 'E')) {
    plain = false;
    ++p;
    const bool negativePower = p != e && *p == '-';
    if (p != e && (*p == '-' || *p == '+')) ++p;
    if (p == e || !IsDigit(*p)) return false;
    int power = 0;
    for (; p != e && IsDigit(*p); ++p) power = std::min(power * 10 + (*p - '0'), kExponentCap);
    exponent += negativePower ? -power : power;
  }
  if (p != e) return false;
  if (digits <= 19 && mantissa <= kExactMantissaMax && exponent >= -22 && exponent <= 22) {
    // One correctly rounded operation: what strtod gives.
    const double magnitude = exponent < 0 ? static_cast<double>(mantissa) / kExactPowers[-exponent]
                                          : static_cast<double>(mantissa) * kExactPowers[exponent];
    value = negative ? -magnitude : magnitude;
    return true;
  }
  std::string text(b, e);
  if (point != nullptr) text[static_cast<std::size_t>(point - b)] = '.';
  value = ReadNumber(text);
  return true;
}

// Collects the fields of one line: all must be numbers, at least two; the first three are kept.
class FieldCollector {
 public:
  explicit FieldCollector(bool decimalComma) : decimalComma_(decimalComma) {}

  // Takes the next field (blanks round it already trimmed); false once the line is no data line.
  bool Take(const char* b, const char* e) {
    if (b == e) {
      pendingEmpty_ = true;  // dropped if only empty fields follow
      return true;
    }
    if (pendingEmpty_) return false;  // an empty field before this one
    if (e - b >= 2 && *b == '"' && e[-1] == '"') ++b, --e;
    double v = 0.0;
    bool plain = false;
    if (!ParseDecimal(b, e, decimalComma_, v, plain)) return false;
    if (count_ < 3) {
      values_[count_] = v;
      fields_.text[count_] = std::string_view(b, static_cast<std::size_t>(e - b));
      fields_.plain[count_] = plain;
    }
    ++count_;
    return true;
  }

  bool IsData() const { return count_ >= 2; }
  const ExportFields& Fields() {
    fields_.point = {values_[0], values_[1], count_ >= 3 ? values_[2] : 0.0};
    return fields_;
  }

 private:
  bool decimalComma_;
  bool pendingEmpty_ = false;
  int count_ = 0;
  double values_[3] = {0.0, 0.0, 0.0};
  ExportFields fields_;
};

// Fields separated by runs of separator characters, none empty.
template <bool (*Separator)(char)>
bool TakeRuns(const char* p, const char* e, FieldCollector& fields) {
  for (;;) {
    while (p != e && Separator(*p)) ++p;
    if (p == e) return true;
    const char* start = p;
    while (p != e && !Separator(*p)) ++p;
    if (!fields.Take(start, p)) return false;
  }
}

// Fields separated by one character each, blanks and tabs round them trimmed.
bool TakeSplit(const char* p, const char* e, char separator, FieldCollector& fields) {
  for (;;) {
    const char* end = static_cast<const char*>(std::memchr(p, separator, static_cast<std::size_t>(e - p)));
    const char* fieldEnd = end == nullptr ? e : end;
    const char* b = p;
    const char* f = fieldEnd;
    while (b != f && IsBlankOrTab(*b)) ++b;
    while (f != b && IsBlankOrTab(f[-1])) --f;
    if (!fields.Take(b, f)) return false;
    if (end == nullptr) return true;
    p = end + 1;
  }
}

// Fields separated by blanks or by a comma with any blanks round it.
bool TakeCommasAndBlanks(const char* p, const char* e, FieldCollector& fields) {
  while (p != e && IsBlank(*p)) ++p;
  while (p != e) {
    const char* start = p;
    while (p != e && *p != ',' && !IsBlank(*p)) ++p;
    if (!fields.Take(start, p)) return false;
    while (p != e && IsBlank(*p)) ++p;
    if (p != e && *p == ',') {
      ++p;
      while (p != e && IsBlank(*p)) ++p;
      if (p == e && !fields.Take(p, p)) return false;  // a comma ending the line
    }
  }
  return true;
}

// Blank-separated fields each hold at most one comma, between two digits, and there are two or more.
bool CommasAreDecimal(const char* p, const char* e) {
  int fields = 0;
  for (;;) {
    while (p != e && IsBlank(*p)) ++p;
    if (p == e) return fields >= 2;
    const char* start = p;
    int commas = 0;
    for (; p != e && !IsBlank(*p); ++p) {
      if (*p != ',') continue;
      if (++commas > 1 || p == start || p + 1 == e || !IsDigit(p[-1]) || !IsDigit(p[1])) return false;
    }
    ++fields;
  }
}

enum class Split { Semicolons, TabsAndBlanks, Blanks, CommasAndBlanks };

Split SplitOf(const char* b, const char* e) {
  const std::size_t n = static_cast<std::size_t>(e - b);
  if (std::memchr(b, ';', n) != nullptr) return Split::Semicolons;
  if (std::memchr(b, '\t', n) != nullptr) return Split::TabsAndBlanks;
  if (std::memchr(b, ',', n) == nullptr || CommasAreDecimal(b, e)) return Split::Blanks;
  return Split::CommasAndBlanks;
}

bool TakeFields(Split split, const char* b, const char* e, FieldCollector& fields) {
  switch (split) {
    case Split::Semicolons:
      return TakeSplit(b, e, ';', fields);
    case Split::TabsAndBlanks:
      return TakeRuns<IsBlankOrTab>(b, e, fields);
    case Split::Blanks:
      return TakeRuns<IsBlank>(b, e, fields);
    case Split::CommasAndBlanks:
      return TakeCommasAndBlanks(b, e, fields);
  }
  return false;
}

// A plain line's fields, for the readers that keep them.
inline const char* FastLine(const char* p, ExportFields& fields, bool& data) {
  double values[3] = {0.0, 0.0, 0.0};
  int count = 0;
  const char* end = WalkPlainLine(p, [&](const PlainNumber& number) {
    if (count < 3) {
      values[count] = number.value;
      fields.text[count] = number.text;
      fields.plain[count] = true;
      fields.shortest[count] = number.shortest;
    }
    ++count;
  });
  if (end == nullptr) return nullptr;
  data = count >= 2;
  fields.point = {values[0], values[1], values[2]};
  if (count == 2) {
    fields.text[2] = {};
    fields.plain[2] = false;
    fields.shortest[2] = {};
  }
  return end;
}

}  // namespace

const char* ReadExportLine(const char* line, const char* end, ExportFields& fields, bool& data) {
  if (const char* fastEnd = FastLine(line, fields, data)) return fastEnd == end ? end : fastEnd + 1;
  const char* lineEnd = static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
  if (lineEnd == nullptr) lineEnd = end;
  const Split split = SplitOf(line, lineEnd);
  FieldCollector collected(split != Split::CommasAndBlanks);
  data = TakeFields(split, line, lineEnd, collected) && collected.IsData();
  if (data) fields = collected.Fields();
  return lineEnd == end ? end : lineEnd + 1;
}

namespace {

// Calls onData(lineNumber, fields) for each data line of the text, read from a copy that ends in
// the line feed the line walk stops at.
template <typename OnData>
void ScanDataLines(std::string_view text, OnData&& onData) {
  std::string copy;
  copy.reserve(text.size() + 1);
  copy.append(text);
  copy.push_back('\n');
  const char* p = copy.data();
  const char* const end = p + text.size();
  for (std::size_t number = 1; p != end; ++number) {
    ExportFields fields;
    bool data = false;
    p = ReadExportLine(p, end, fields, data);
    if (data) onData(number, fields);
  }
}

}  // namespace

void PrepareExportText(std::string& bytes) {
  const std::size_t eof = bytes.find('\x1a');
  if (eof != std::string::npos) bytes.resize(eof);
  if (bytes.find('\r') != std::string::npos) std::erase(bytes, '\r');
}

bool ReadAllBytes(ByteSource& in, std::string& bytes) {
  constexpr std::size_t kChunk = 1 << 20;
  for (;;) {
    const std::size_t size = bytes.size();
    bytes.resize(size + kChunk);
    const std::size_t n = in.Read(bytes.data() + size, kChunk);
    bytes.resize(size + n);
    if (n == 0) return !in.Failed();
  }
}

std::vector<ExportLine> ReadExportLines(std::string_view text) {
  std::vector<ExportLine> lines;
  ScanDataLines(text, [&](std::size_t number, const ExportFields& fields) {
    lines.push_back({number, fields.point, IsUsable(fields.point)});
  });
  return lines;
}

void OrderPoints(std::vector<ExportPoint>& points) {
  bool sorted = true, repeats = false;
  for (std::size_t i = 1; i < points.size() && sorted; ++i) {
    sorted = !(points[i].freq < points[i - 1].freq);
    repeats = repeats || points[i].freq == points[i - 1].freq;
  }
  if (sorted && !repeats) return;
  // Of equal frequencies the one last in the file stays: a stable sort keeps file order among
  // them, and each run's last is kept.
  if (!sorted) {
    std::stable_sort(points.begin(), points.end(),
                     [](const ExportPoint& a, const ExportPoint& b) { return a.freq < b.freq; });
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i + 1 < points.size() && points[i + 1].freq == points[i].freq) continue;
    points[kept++] = points[i];
  }
  points.resize(kept);
}

ExportPoints ReadExportPoints(std::string_view text) {
  ExportPoints result;
  ScanDataLines(text, [&](std::size_t, const ExportFields& fields) {
    ++result.dataLines;
    if (IsUsable(fields.point)) result.points.push_back(fields.point);
  });
  OrderPoints(result.points);
  return result;
}

}  // namespace tonplot
