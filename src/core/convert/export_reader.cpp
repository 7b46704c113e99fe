#include "core/convert/export_reader.h"

#include <cstring>

#include "core/convert/plain_line.h"
#include "core/response/number_text.h"

namespace tonplot {

namespace {

using plain::IsBlankOrTab;
using plain::PlainNumber;
using plain::WalkPlainLine;

bool IsBlank(char c) { return c == ' '; }

// Collects the fields of one line: all must be numbers, at least two.
class FieldCollector {
 public:
  FieldCollector(DecimalMark mark, ExportFields& fields) : mark_(mark), fields_(fields) {
    fields_.count = fields_.kept = 0;
    fields_.decides = DecimalMark::Undecided;
    fields_.ambiguous = false;
  }

  // Takes the next field (blanks round it already trimmed); false once the line is no data line.
  bool Take(const char* b, const char* e) {
    if (b == e) {
      pendingEmpty_ = true;  // dropped if only empty fields follow
      return true;
    }
    if (pendingEmpty_) return false;  // an empty field before this one
    if (e - b >= 2 && *b == '"' && e[-1] == '"') ++b, --e;
    FieldNumber number;
    if (!ReadDecimalField(b, e, mark_, number)) return false;
    if (number.decides != DecimalMark::Undecided) {
      // Both marks decided by one line: the point wins, as any point decimal makes the file's mark.
      const bool differs = fields_.decides != DecimalMark::Undecided && fields_.decides != number.decides;
      fields_.decides = differs ? DecimalMark::Point : number.decides;
    }
    fields_.ambiguous = fields_.ambiguous || number.ambiguous;
    if (fields_.count < kFieldsKept) {
      const int i = fields_.count;
      fields_.values[i] = number.value;
      fields_.text[i] = {b, e};
      fields_.plain[i] = number.plain;
      fields_.shortest[i] = {b, b};
      fields_.kept = i + 1;
    }
    ++fields_.count;
    return true;
  }

  bool IsData() const { return fields_.count >= 2; }

 private:
  DecimalMark mark_;
  ExportFields& fields_;
  bool pendingEmpty_ = false;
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

// Every blank-separated field holds commas only between two digits, more than one only as digit
// groups (each followed by three digits), and there are two fields or more.
bool CommasInsideNumbers(const char* p, const char* e) {
  int fields = 0;
  for (;;) {
    while (p != e && IsBlank(*p)) ++p;
    if (p == e) return fields >= 2;
    const char* start = p;
    int commas = 0;
    bool groups = true;
    for (; p != e && !IsBlank(*p); ++p) {
      if (*p != ',') continue;
      if (p == start || p + 1 == e || !IsDigit(p[-1]) || !IsDigit(p[1])) return false;
      ++commas;
      groups = groups && e - p > 3 && IsDigit(p[2]) && IsDigit(p[3]) && (e - p == 4 || !IsDigit(p[4]));
    }
    if (commas > 1 && !groups) return false;
    ++fields;
  }
}

enum class Split { Semicolons, TabsAndBlanks, Blanks, CommasAndBlanks };

Split SplitOf(const char* b, const char* e) {
  const std::size_t n = static_cast<std::size_t>(e - b);
  if (std::memchr(b, ';', n) != nullptr) return Split::Semicolons;
  if (std::memchr(b, '\t', n) != nullptr) return Split::TabsAndBlanks;
  if (std::memchr(b, ',', n) == nullptr || CommasInsideNumbers(b, e)) return Split::Blanks;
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

// A plain decimal's point stands between two digits.
bool PointBetweenDigits(std::string_view text) {
  const std::size_t at = text.find('.');
  return at != std::string_view::npos && at > 0 && IsDigit(text[at - 1]) && at + 1 < text.size();
}

// A plain line's fields (plain decimals with points, separated by blanks and tabs), which read
// the same whatever the file's mark; null for any other line.
const char* FastLine(const char* p, ExportFields& fields, bool& data) {
  int count = 0;
  bool point = false;
  const char* end = WalkPlainLine(p, [&](const PlainNumber& number) {
    if (count < kFieldsKept) {
      fields.values[count] = number.value;
      fields.text[count] = {number.text.data(), number.text.data() + number.text.size()};
      fields.plain[count] = true;
      fields.shortest[count] = {number.shortest.data(), number.shortest.data() + number.shortest.size()};
    }
    point = point || PointBetweenDigits(number.text);
    ++count;
  });
  if (end == nullptr) return nullptr;
  data = count >= 2;
  fields.count = count;
  fields.kept = count < kFieldsKept ? count : kFieldsKept;
  fields.decides = point ? DecimalMark::Point : DecimalMark::Undecided;
  fields.ambiguous = false;
  return end;
}

}  // namespace

const char* ReadExportLine(const char* line, const char* end, DecimalMark mark, ExportFields& fields, bool& data) {
  if (const char* fastEnd = FastLine(line, fields, data)) return fastEnd == end ? end : fastEnd + 1;
  const char* lineEnd = static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
  if (lineEnd == nullptr) lineEnd = end;
  const Split split = SplitOf(line, lineEnd);
  // Commas that separate fields leave points as the only decimal mark.
  FieldCollector collected(split == Split::CommasAndBlanks ? DecimalMark::Point : mark, fields);
  data = TakeFields(split, line, lineEnd, collected) && collected.IsData();
  return lineEnd == end ? end : lineEnd + 1;
}

}  // namespace tonplot
