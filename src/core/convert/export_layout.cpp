/*
 * Decides which columns of an export hold frequency, level and phase, then takes a point from each
 * data line. Header lines are gathered until the first call of PointOf, which fixes the choice
 * from the request, the titles or the plain column order. Refusal and Warning describe that choice
 * afterwards and are empty before it. Columns count from 0 inside and from 1 in requests and
 * messages, with -1 for none. OrderPoints stands apart and puts finished points into rising order.
 */
#include "core/convert/export_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tonplot {

namespace {

// Header lines kept above the first data line: titles stand close above the data.
constexpr std::size_t kHeadersKept = 16;
// Longer header lines are kept only in part; titles are short.
constexpr std::size_t kHeaderKept = 4096;
// More numbers a line than this and no rising first column: a numeric dump, no response.
constexpr int kDumpFields = 6;

std::string Column(int index) { return std::to_string(index + 1); }

}  // namespace

// Works as a sliding window: after 20 header lines the last 16 remain. Lines arriving once the
// columns are chosen are ignored.
void ExportLayout::Header(std::string_view line) {
  if (started_) return;
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  headers_.emplace_back(line.substr(0, kHeaderKept));
  if (headers_.size() > kHeadersKept) headers_.pop_front();
}

// Several frequency titles mean one curve per title, with its level in the very next column:
// frequencies at 0, 2 and 4 with curve 2 give columns 2 and 3. Otherwise frequency is column 0,
// whatever the titles say of it.
void ExportLayout::ChooseTitled(const TitledColumns& titled, std::size_t titleLine) {
  if (titled.frequencies.size() > 1) {
    titledPairs_ = true;
    curves_ = static_cast<int>(titled.frequencies.size());
    // Leaves the columns as they were, which also keeps the index below in range; Refusal turns
    // the request down later.
    if (curve_ > curves_) return;
    freq_ = titled.frequencies[static_cast<std::size_t>(curve_ - 1)];
    level_ = freq_ + 1;
    phase_ = -1;
    // The curves' names are looked for on the line above the titles, which does not exist when the
    // titles are the first line kept.
    if (titleLine > 0)
      curveName_ = CurveNames(headers_[titleLine - 1], titled.frequencies)[static_cast<std::size_t>(curve_ - 1)];
    return;
  }
  freq_ = 0;
  level_ = titled.level;
  phase_ = titled.phase;
}

void ExportLayout::Choose(const ExportFields& first) {
  started_ = true;
  firstCount_ = first.count;
  // A curve of 0 or less counts as the first.
  curve_ = std::max(1, request_.curve);
  if (request_.freqColumn > 0) {
    explicit_ = true;
    freq_ = request_.freqColumn - 1;
    level_ = request_.levelColumn - 1;
    // A phase column of 0 in the request becomes -1, meaning no phase.
    phase_ = request_.phaseColumn - 1;
  } else {
    // Goes upwards from the line nearest the data and stops at the first that reads as titles.
    // Testing before the decrement keeps the unsigned index from wrapping.
    for (std::size_t i = headers_.size(); i-- > 0;) {
      std::vector<std::string> names = ColumnNames(headers_[i]);
      TitledColumns titled;
      if (!ReadTitles(names, first.count, request_.impedance, titled)) continue;
      titles_ = std::move(names);
      ChooseTitled(titled, i);
      // Pairs whose level titles are the curves' names.
      const auto level = static_cast<std::size_t>(level_);
      if (titledPairs_ && curveName_.empty() && level < titles_.size() &&
          !SaysLevel(titles_[level], request_.impedance))
        curveName_ = titles_[level];
      break;
    }
    // Pairs are seen in the fields when the choice is the first two columns.
    pairsLikely_ = !titledPairs_ && freq_ == 0 && level_ == 1 && (phase_ == 2 || phase_ == -1);
    // Without titles the first line's count sets the number of curves, an odd last column being
    // left over: 7 numbers give 3 curves.
    if (titles_.empty()) curves_ = first.count / 2;
    if (pairsLikely_ && curve_ > 1) {
      // Curve 3 takes columns 4 and 5, counted from 0.
      freq_ = 2 * (curve_ - 1);
      level_ = freq_ + 1;
      phase_ = -1;
    }
  }
  // Only now, because the curve names above are still read from these lines.
  headers_.clear();
  positional_ = freq_ == 0 && level_ == 1 && (phase_ == 2 || phase_ == -1);
}

// Call it for the data lines in file order, as the first one fixes the columns for all that
// follow.
ExportPoint ExportLayout::PointOf(const ExportFields& fields, bool& pairsEnded) {
  if (!started_) Choose(fields);
  pairsEnded = false;
  NotePlain(fields.count, fields.values[0], fields.kept > 2 ? fields.values[2] : 0.0, pairsEnded);
  auto value = [&](int column, double absent) {
    return column >= 0 && column < fields.kept ? fields.values[column] : absent;
  };
  // NaN marks a frequency or level the line lacks, which makes the point unusable instead of
  // giving it a false 0.
  const double missing = std::numeric_limits<double>::quiet_NaN();
  // While pairs are likely the third column may be the next curve's frequency, so phase stays 0.
  // In the plain column order a missing phase is 0 as well; a phase column chosen elsewhere gives
  // NaN when the line is too short.
  const double phase = phase_ < 0 || pairsLikely_ ? 0.0 : value(phase_, positional_ ? 0.0 : missing);
  return {value(freq_, missing), value(level_, missing), phase};
}

// Judges by the first data line's count. Asking for column 5 of 4 numbers makes `used` 4, which is
// refused.
std::string ExportLayout::Refusal(bool firstColumnMoves) const {
  if (!started_) return {};
  const int used = std::max({freq_, level_, phase_});
  if (explicit_ && used >= firstCount_)
    return "no column " + Column(used) + ": the lines hold " + std::to_string(firstCount_) + " numbers";
  if (curve_ > 1 && !Pairs()) return "no curve " + std::to_string(curve_) + ": the file holds one curve";
  if (curve_ > curves_)
    return "no curve " + std::to_string(curve_) + ": the file holds " + std::to_string(curves_) + " curves";
  // Six numbers a line still pass; from seven on, an untitled file needs pairs or a moving first
  // column.
  if (!explicit_ && titles_.empty() && firstCount_ > kDumpFields && !Pairs() && !firstColumnMoves)
    return "no frequency column: " + std::to_string(firstCount_) + " numbers a line and the first column does not rise";
  return {};
}

// The leading space lets the result follow a column number directly, and an untitled column adds
// nothing.
std::string ExportLayout::Title(int column) const {
  if (column < 0 || static_cast<std::size_t>(column) >= titles_.size()) return {};
  return " \"" + titles_[static_cast<std::size_t>(column)] + "\"";
}

std::string ExportLayout::Warning() const {
  if (!started_ || explicit_) return {};
  const std::string phase = phase_ < 0 || Pairs() ? "no phase" : "phase column " + Column(phase_) + Title(phase_);
  if (Pairs()) {
    const std::string name = curveName_.empty() ? "" : " \"" + curveName_ + "\"";
    return std::to_string(curves_) + " curves; took curve " + std::to_string(curve_) + name + " (frequency column " +
           Column(freq_) + ", level column " + Column(level_) + ", " + phase + "); --curve N picks another";
  }
  // Three numbers a line warn when no phase is taken, as one column is then left out, but not when
  // the third is the phase.
  const int used = phase_ < 0 ? 2 : 3;
  if (maxFields_ <= used) return {};
  return std::to_string(maxFields_) + " columns; took frequency column " + Column(freq_) + Title(freq_) +
         ", level column " + Column(level_) + Title(level_) + ", " + phase + "; --columns F,L[,P] picks others";
}

// Frequencies must not be NaN, since the sort needs a consistent order. Points already rising
// without repeats are left untouched.
void OrderPoints(std::vector<ExportPoint>& points) {
  bool sorted = true, repeats = false;
  // Stopping at the first descent may miss later repeats, which does no harm: an unsorted list
  // goes through the removal below anyway.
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
  // Compacts in place; `kept` never passes `i`, so no point is overwritten before it is read.
  // Frequencies 100, 200, 200, 300 leave three points, with the second 200 kept.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i + 1 < points.size() && points[i + 1].freq == points[i].freq) continue;
    points[kept++] = points[i];
  }
  points.resize(kept);
}

}  // namespace tonplot
