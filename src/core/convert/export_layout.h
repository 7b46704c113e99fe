#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/convert/column_titles.h"
#include "core/convert/export_reader.h"

namespace tonplot {

// What the caller asks of a conversion beyond the file's own layout.
struct ExportRequest {
  bool impedance = false;  // a .zma file: the impedance column and its phase
  // --columns F,L[,P], 1-based: F = 0 leaves the choice to the file; P = 0 takes no phase.
  int freqColumn = 0, levelColumn = 0, phaseColumn = 0;
  int curve = 0;  // --curve N of a file of (frequency, level) pairs; 0 takes the first
};

// The columns of one export, chosen once from its first data line and the titles above it, and
// what the data lines show of the file as a whole (pairs, a numeric dump).
class ExportLayout {
 public:
  explicit ExportLayout(const ExportRequest& request) : request_(request) {}

  // A line that is no data line; those above the first data line may hold its titles.
  void Header(std::string_view line);

  // The point of a data line in the chosen columns. While every line so far looks like pairs
  // whose third field repeats the frequency, the phase is 0; `pairsEnded` tells that this line
  // ended that, and earlier points take their third field (their frequency) as phase again.
  ExportPoint PointOf(const ExportFields& fields, bool& pairsEnded);

  // Notes a plain data line taken in the positional columns, as PointOf would.
  void NotePlain(int count, double first, double third, bool& pairsEnded) {
    if (count > maxFields_) maxFields_ = count;
    if (!pairsLikely_) return;
    if (count >= 4 && third == first) {
      ++pairLines_;
      return;
    }
    pairsLikely_ = false;
    pairsEnded = phase_ == 2 && pairLines_ > 0;
  }

  // The columns are frequency, level and phase in that order, so lines may be written as they
  // stand; `PhaseIsZero` then says the third is written as 0.
  bool Positional() const { return started_ && positional_; }
  bool PhaseIsZero() const { return pairsLikely_ || phase_ < 0; }
  bool Started() const { return started_; }
  int FreqColumn() const { return freq_; }
  int LevelColumn() const { return level_; }
  int PhaseColumn() const { return phase_; }

  // Why the file is refused, after its last line; empty when it is not. `firstColumnMoves`: the
  // usable frequencies in file order rise, or fall, and never turn.
  std::string Refusal(bool firstColumnMoves) const;
  // What the conversion leaves out and how to take it, after the last line; empty when nothing.
  std::string Warning() const;

 private:
  void Choose(const ExportFields& first);
  void ChooseTitled(const TitledColumns& titled, std::size_t titleLine);
  bool Pairs() const { return titledPairs_ || (pairsLikely_ && pairLines_ > 0); }
  std::string Title(int column) const;

  ExportRequest request_;
  std::deque<std::string> headers_;  // the lines above the first data line, nearest last
  std::vector<std::string> titles_;
  std::vector<int> curveColumns_;
  std::string curveName_;
  int freq_ = 0, level_ = 1, phase_ = 2, firstCount_ = 0, maxFields_ = 0, curves_ = 1, curve_ = 1;
  std::size_t pairLines_ = 0;
  bool started_ = false, positional_ = true, pairsLikely_ = false, titledPairs_ = false, explicit_ = false;
};

// Sorts points read in file order by frequency, keeping the last of equal frequencies.
void OrderPoints(std::vector<ExportPoint>& points);

}  // namespace tonplot
