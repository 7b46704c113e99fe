/*
 * Runs an export's raw text through the strict reader and through the converter, and reports in
 * one line whether both arrive at the same points. CheckExportText gathers the two results,
 * Verdict ranks the outcome, and Explain goes back over the reader's lines to say where they part
 * from the file's data lines. The two sides are matched by file line number and compared as exact
 * doubles, with no tolerance. Differences collects the reasons, so that a long file still gives a
 * short report.
 */
#include "core/convert/export_check.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/convert/converted_text.h"
#include "core/convert/export_reader.h"
#include "core/convert/shortest_number.h"
#include "core/convert/strict_reading.h"

namespace tonplot {

namespace {

// The length comes from WriteShortest, as the buffer is not taken to end in a NUL. Shortest text
// that still reads back exactly keeps two differing doubles apart in a report.
std::string Number(double v) {
  char text[kShortestNumberMax];
  return std::string(text, WriteShortest(text, v));
}

std::string Numbers(const double* v, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? " " : "") + Number(v[i]);
  return text;
}

// A count of 4 marks a line with too many numbers; any other count that reaches here is put down
// to a number out of range.
std::string LineErrorText(const StrictLine& line) {
  const std::string why = std::string(line.count == 4 ? "a fourth number" : "a number beyond the range of a double") +
                          ", the numbers found: " + Numbers(line.numbers, line.count);
  return "line error at line " + std::to_string(line.fileLine) + " (the window's line " +
         std::to_string(line.readerLine) + "): " + why;
}

// The first line of each kind of difference between the reader's lines and the file's points.
class Differences {
 public:
  // Keeps the text of the first note of a kind and merely counts the later ones, so notes must be
  // made in file order for the earliest line to be the one shown.
  void Note(int kind, std::string text) {
    Found& found = found_[kind];
    if (found.count++ == 0) found.text = std::move(text);
  }
  bool Empty() const {
    return std::all_of(std::begin(found_), std::end(found_), [](const Found& f) { return f.count == 0; });
  }
  // Kinds appear in the order of their constants, not in file order. Three notes of one kind give
  // the first one's text and "(and 2 more lines)".
  std::string Text() const {
    std::string text;
    for (const Found& f : found_) {
      if (f.count == 0) continue;
      if (!text.empty()) text += "; ";
      text += f.text;
      if (f.count > 1) text += " (and " + std::to_string(f.count - 1) + " more lines)";
    }
    return text;
  }

  // These index found_, so they must run from 0 without gaps, and kKinds must stay one past the
  // last.
  static constexpr int kFirstLine = 0, kHeader = 1, kFalsePoint = 2, kShortData = 3, kMisread = 4, kZeroFreq = 5,
                       kOrder = 6, kKinds = 7;

 private:
  struct Found {
    int count = 0;
    std::string text;
  };
  Found found_[kKinds];
};

// Binary search, so `lines` must rise by number. The pointer is into the vector and lasts only as
// long as it is left unchanged; null means that the file's line is no data line.
const ExportLine* DataLineAt(const std::vector<ExportLine>& lines, std::size_t number) {
  const auto it = std::lower_bound(lines.begin(), lines.end(), number,
                                   [](const ExportLine& l, std::size_t n) { return l.number < n; });
  // lower_bound gives the first line at or after `number`, which may be a later one: asked for 5
  // among 3, 4, 7 it stops at 7.
  return it != lines.end() && it->number == number ? &*it : nullptr;
}

// A NaN in the point, as a missing column gives, equals nothing, so such a line counts as
// different.
bool SameValues(const StrictLine& line, const ExportPoint& p) {
  return line.count == 3 && line.numbers[0] == p.freq && line.numbers[1] == p.level && line.numbers[2] == p.phase;
}

// Notes where one line of the reader's differs from the file's data line there.
void Compare(const StrictLine& s, const ExportLine* data, bool beforeFirstPoint, Differences& d) {
  const std::string at = "line " + std::to_string(s.fileLine);
  // The tests run from coarse to fine and a line gets at most one note. Values are compared only
  // once the count is known to be 3, and usability only once the values agree.
  if (data == nullptr) {
    if (s.count == 3) {
      d.Note(Differences::kFalsePoint, at + " is no data line but adds a false point " + Numbers(s.numbers, 3));
    } else {
      d.Note(Differences::kHeader, at + " is no data line but holds " + Numbers(s.numbers, s.count) + ", which moves " +
                                       (beforeFirstPoint ? "the first segment" : "the next segment"));
    }
  } else if (s.count < 3) {
    d.Note(Differences::kShortData,
           at + " holds only " + std::to_string(s.count) + " number(s) for the reader, no point");
  } else if (!SameValues(s, data->point)) {
    const ExportPoint& p = data->point;
    d.Note(Differences::kMisread, at + " is read as " + Numbers(s.numbers, 3) + ", not " + Number(p.freq) + " " +
                                      Number(p.level) + " " + Number(p.phase));
  } else if (!data->usable) {
    d.Note(Differences::kZeroFreq, at + " has a frequency at or below 0 Hz");
  }
}

// Why the reader's lines are not the file's points; empty when they are.
std::string Explain(const StrictReading& strict, const std::vector<ExportLine>& lines) {
  Differences d;
  // The reader's lines cannot show this loss, so it is taken from the file's data lines before the
  // loop.
  if (!lines.empty() && lines.front().number == 1 && lines.front().usable)
    d.Note(Differences::kFirstLine, "the first line holds data that the reader skips");
  bool beforeFirstPoint = true;
  double lastFreq = 0.0;
  for (const StrictLine& s : strict.lines) {
    const ExportLine* data = DataLineAt(lines, s.fileLine);
    Compare(s, data, beforeFirstPoint, d);
    // Lines with fewer numbers make no point and must not disturb the frequency order, while false
    // points do take part in it.
    if (s.count != 3) continue;
    // Written as "not less", so a repeat is caught too: 100 after 100 is noted just as 90 after
    // 100 is.
    if (!beforeFirstPoint && !(lastFreq < s.numbers[0]))
      d.Note(Differences::kOrder, "frequencies not ascending from line " + std::to_string(s.fileLine));
    beforeFirstPoint = false;
    lastFreq = s.numbers[0];
  }
  return d.Empty() ? std::string() : d.Text();
}

// The reader takes exactly the converted points: every line with numbers is one of them, in order.
bool TakesThePoints(const StrictReading& strict, const std::vector<ExportPoint>& points) {
  // The sizes must match first: a title holding a digit adds a line to the reader's list, and a
  // repeated frequency is dropped from the converted points, so either one rules out a whole load.
  if (strict.lines.size() != points.size()) return false;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (!SameValues(strict.lines[i], points[i])) return false;
  return true;
}

// The verdict on the strict text alone.
CheckReport Verdict(const std::string& text, const ConvertedExport& converted, const std::vector<ExportLine>& lines) {
  const StrictReading strict = ReadStrictly(text);
  // Must come before the other tests, since a line error overrides any points read so far. The
  // line at fault is taken to be the last one listed.
  if (strict.lineError) return {CheckVerdict::LineError, LineErrorText(strict.lines.back())};
  if (!strict.anyPoint) return {CheckVerdict::NoPoints, "no line of three numbers: refused"};
  const std::vector<ExportPoint> points = ConvertedPoints(converted);
  if (TakesThePoints(strict, points))
    return {CheckVerdict::LoadsWhole, "loads whole (" + std::to_string(points.size()) + " points)"};
  std::string why = Explain(strict, lines);
  // Explain walks the reader's lines, so a data line missing from them leaves no note, and this
  // general reason stands in.
  if (why.empty()) why = "the reader takes other points than the file holds";
  return {CheckVerdict::LoadsOtherwise, "loads, but " + why};
}

}  // namespace

CheckReport CheckExportText(std::string_view bytes, const ExportRequest& request) {
  // PrepareExportText changes its argument in place, so it gets a copy; the converter is handed
  // the untouched bytes because it does that preparation itself.
  std::string text(bytes);
  PrepareExportText(text);
  const ConvertedExport converted = ConvertExport(bytes, request);
  CheckReport report = Verdict(text, converted, ReadExportLines(bytes, request));
  // Refusals of the file's layout; a file without points the verdict has already told of.
  if (!converted.refusal.empty() && converted.dataLines > 0 && converted.refusal != kNoUsablePoint) {
    report.text += "; the converter refuses it: " + converted.refusal;
  } else if (!converted.warning.empty()) {
    report.text += "; the converter: " + converted.warning;
  }
  return report;
}

}  // namespace tonplot
