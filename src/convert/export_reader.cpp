#include "convert/export_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "response/number_text.h"

namespace tonplot {

namespace {

constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kExactMantissaMax = std::uint64_t{1} << 53;
constexpr int kExponentCap = 100000;  // far beyond any double, small enough never to overflow

bool IsBlank(char c) { return c == ' '; }
bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// The value of a field that is a decimal number (optional sign, digits with an optional point
// or a point and digits, optional exponent), `decimalComma` letting a comma stand for the point;
// false for any other field. Rounds as strtod does.
bool ParseDecimal(const char* b, const char* e, bool decimalComma, double& value) {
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
  if (p != e && (*p == 'e' || *p == 'E')) {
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
    if (!ParseDecimal(b, e, decimalComma_, v)) return false;
    if (count_ < 3) values_[count_] = v;
    ++count_;
    return true;
  }

  bool IsData() const { return count_ >= 2; }
  ExportPoint Point() const { return {values_[0], values_[1], count_ >= 3 ? values_[2] : 0.0}; }

 private:
  bool decimalComma_;
  bool pendingEmpty_ = false;
  int count_ = 0;
  double values_[3] = {0.0, 0.0, 0.0};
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

bool ParseLine(const char* b, const char* e, ExportPoint& point) {
  const std::size_t n = static_cast<std::size_t>(e - b);
  bool taken = false;
  FieldCollector decimalFields(true);
  FieldCollector plainFields(false);
  FieldCollector* fields = &decimalFields;
  if (std::memchr(b, ';', n) != nullptr) {
    taken = TakeSplit(b, e, ';', decimalFields);
  } else if (std::memchr(b, '\t', n) != nullptr) {
    taken = TakeRuns<IsBlankOrTab>(b, e, decimalFields);
  } else if (std::memchr(b, ',', n) == nullptr || CommasAreDecimal(b, e)) {
    taken = TakeRuns<IsBlank>(b, e, decimalFields);
  } else {
    fields = &plainFields;
    taken = TakeCommasAndBlanks(b, e, plainFields);
  }
  if (!taken || !fields->IsData()) return false;
  point = fields->Point();
  return true;
}

bool Usable(const ExportPoint& p) {
  return p.freq > 0.0 && std::isfinite(p.freq) && std::isfinite(p.level) && std::isfinite(p.phase);
}

// Calls onData(lineNumber, point) for each data line of the text.
template <typename OnData>
void ScanDataLines(std::string_view text, OnData&& onData) {
  const char* p = text.data();
  const char* const end = p + text.size();
  std::size_t number = 0;
  while (p != end) {
    const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (lineEnd == nullptr) lineEnd = end;
    ++number;
    ExportPoint point;
    if (lineEnd != p && ParseLine(p, lineEnd, point)) onData(number, point);
    p = lineEnd == end ? end : lineEnd + 1;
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
  ScanDataLines(text, [&](std::size_t number, const ExportPoint& point) {
    lines.push_back({number, point, Usable(point)});
  });
  return lines;
}

ExportPoints ReadExportPoints(std::string_view text) {
  ExportPoints result;
  std::vector<ExportPoint>& points = result.points;
  bool ascending = true;
  ScanDataLines(text, [&](std::size_t, const ExportPoint& point) {
    ++result.dataLines;
    if (!Usable(point)) return;
    if (!points.empty() && !(points.back().freq < point.freq)) ascending = false;
    points.push_back(point);
  });
  if (ascending) return result;
  // Of equal frequencies the one last in the file stays: a stable sort keeps file order among
  // them, and each run's last is kept.
  std::stable_sort(points.begin(), points.end(),
                   [](const ExportPoint& a, const ExportPoint& b) { return a.freq < b.freq; });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i + 1 < points.size() && points[i + 1].freq == points[i].freq) continue;
    points[kept++] = points[i];
  }
  points.resize(kept);
  return result;
}

}  // namespace tonplot
