#include "core/convert/column_titles.h"

#include <algorithm>

namespace tonplot {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower;
}

const std::string& At(const std::vector<std::string>& names, int i) { return names[static_cast<std::size_t>(i)]; }

bool Has(const std::string& lower, std::string_view word) { return lower.find(word) != std::string::npos; }

bool HasAny(const std::string& lower, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return Has(lower, w); });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The line without its comment marks and quotes.
std::string Stripped(std::string_view line) {
  std::string text;
  for (char c : line)
    if (c != '"') text += c;
  std::string_view s = Trim(text);
  while (!s.empty() && (s.front() == '*' || s.front() == '#' || s.front() == '%')) s = Trim(s.substr(1));
  return std::string(s);
}

// Pieces between separators; `runs` joins separators in a row, otherwise empty pieces stay.
std::vector<std::string> SplitOn(std::string_view s, char separator, bool runs) {
  std::vector<std::string> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t end = s.find(separator, start);
    const std::string_view piece = Trim(s.substr(start, end == std::string_view::npos ? end : end - start));
    if (!runs || !piece.empty()) pieces.emplace_back(piece);
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

// Names split on runs of two or more blanks when the line has such a run (a name may then hold
// blanks), else on blanks, a piece that opens with a bracket joined to the name before it.
std::vector<std::string> SplitOnBlanks(std::string_view s) {
  std::vector<std::string> names;
  if (s.find("  ") != std::string_view::npos) {
    for (std::size_t start = 0; start < s.size();) {
      const std::size_t end = std::min(s.find("  ", start), s.size());
      const std::string_view piece = Trim(s.substr(start, end - start));
      if (!piece.empty()) names.emplace_back(piece);
      start = end + 2;
    }
    return names;
  }
  for (std::string& piece : SplitOn(s, ' ', true)) {
    if (!names.empty() && (piece.front() == '(' || piece.front() == '[')) names.back() += " " + piece;
    else names.push_back(std::move(piece));
  }
  return names;
}

char SeparatorOf(std::string_view s) {
  for (char c : {'\t', ';', ','})
    if (s.find(c) != std::string_view::npos) return c;
  return ' ';
}

bool SaysFrequency(const std::string& name) {
  const std::string lower = Lower(name);
  return HasAny(lower, {"freq", "hz", "hertz"}) || lower == "x";
}

// Titles of columns that neither the level nor the phase ever come from.
bool SaysOther(const std::string& lower) {
  return HasAny(lower, {"delay", "error", "target", "thd", "coherence", "smooth", "imag"});
}

bool SaysPhase(const std::string& lower) { return HasAny(lower, {"phase", "deg", "\xc2\xb0"}); }

bool SaysLevelLower(const std::string& lower, bool impedance) {
  if (impedance) return HasAny(lower, {"ohm", "|z|", "impedance", "\xce\xa9"});
  return HasAny(lower, {"spl", "db", "level", "mag", "raw", "response"});
}

// What a phase title names before the word phase ("ze" of "ZePhase"): the column it is the phase
// of, when another title opens with it.
std::string PhaseStem(const std::string& lower) {
  const std::size_t at = lower.find("phase");
  return at == std::string::npos ? std::string() : std::string(Trim(lower.substr(0, at)));
}

int FindLevel(const std::vector<std::string>& lower, int fields, bool impedance) {
  for (int i = 1; i < fields; ++i)
    if (!SaysOther(At(lower, i)) && !SaysPhase(At(lower, i)) && SaysLevelLower(At(lower, i), impedance)) return i;
  return -1;
}

// The phase of the level column: the first phase title named after it ("ZePhase" beside
// "Ze (ohms)"), else the first that names no other column.
int FindPhase(const std::vector<std::string>& lower, int fields, int level) {
  int unnamed = -1;
  for (int i = 1; i < fields; ++i) {
    if (i == level || SaysOther(At(lower, i)) || !SaysPhase(At(lower, i))) continue;
    const std::string stem = PhaseStem(At(lower, i));
    if (!stem.empty() && level >= 0 && At(lower, level).rfind(stem, 0) == 0) return i;
    if (stem.empty() && unnamed < 0) unnamed = i;
  }
  return unnamed;
}

}  // namespace

std::vector<std::string> ColumnNames(std::string_view line) {
  const std::string s = Stripped(line);
  const std::string lower = Lower(s);
  if (lower.rfind("data:", 0) == 0) {
    std::vector<std::string> names = SplitOn(std::string_view(s).substr(5), ',', true);
    names.insert(names.begin(), "Frequency");
    return names;
  }
  const char separator = SeparatorOf(s);
  if (separator != ' ') return SplitOn(s, separator, true);
  return SplitOnBlanks(s);
}

bool ReadTitles(std::vector<std::string>& names, int fields, bool impedance, TitledColumns& columns) {
  if (fields < 2 ||
      (names.size() != static_cast<std::size_t>(fields) && names.size() != static_cast<std::size_t>(fields) + 1) ||
      !SaysFrequency(names[0]))
    return false;
  // "Freq Hz dB deg": the frequency's unit written as a name of its own.
  if (names.size() == static_cast<std::size_t>(fields) + 1 && Lower(names[1]) == "hz") names.erase(names.begin() + 1);
  const int n = static_cast<int>(names.size());
  std::vector<std::string> lower;
  lower.reserve(names.size());
  for (const std::string& name : names) lower.push_back(Lower(name));
  columns = TitledColumns();
  for (int i = 0; i < fields; ++i)
    if (SaysFrequency(At(names, i)) && !SaysLevelLower(At(lower, i), impedance) && !SaysPhase(At(lower, i)))
      columns.frequencies.push_back(i);
  if (columns.frequencies.empty() || columns.frequencies[0] != 0)
    columns.frequencies.insert(columns.frequencies.begin(), 0);
  // A name more than the fields may be the phase of lines that have one. Without a level title
  // the level is the first column after the frequency that is not the phase.
  const int level = FindLevel(lower, n, impedance);
  columns.phase = FindPhase(lower, n, level);
  columns.level = level >= 0 ? level : (columns.phase == 1 ? 2 : 1);
  return true;
}

bool SaysLevel(std::string_view title, bool impedance) { return SaysLevelLower(Lower(title), impedance); }

std::vector<std::string> CurveNames(std::string_view line, const std::vector<int>& frequencies) {
  const std::string s = Stripped(line);
  const char separator = SeparatorOf(s);
  const std::vector<std::string> pieces = separator == ' ' ? SplitOnBlanks(s) : SplitOn(s, separator, false);
  std::vector<std::string> names;
  for (int column : frequencies) {
    const auto at = static_cast<std::size_t>(column);
    std::string name = at < pieces.size() ? pieces[at] : std::string();
    if (name.empty() && at + 1 < pieces.size()) name = pieces[at + 1];
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace tonplot
