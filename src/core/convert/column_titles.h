#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tonplot {

// The column names of a header line: `*`, `#`, `%` and quotes stripped, split on tabs, else on
// ';', else on ',', else on runs of blanks (a unit in brackets stays with its name). A DATS-style
// "Data: db(Response), Group Delay (sec)" line names the columns after the frequency, which it
// gets as a name of its own.
std::vector<std::string> ColumnNames(std::string_view line);

// The columns that titles name, 0-based; -1 where they name none.
struct TitledColumns {
  std::vector<int> frequencies;  // every column whose title says frequency, the first at 0
  int level = 1;
  int phase = -1;
};

// What `names` say of data lines of `fields` fields: a frequency first, as many names as fields
// or one more; false when they are no titles of such lines. `impedance` looks for the ohm column.
// A unit "Hz" written apart from the frequency's name is dropped from `names`.
bool ReadTitles(std::vector<std::string>& names, int fields, bool impedance, TitledColumns& columns);

// The title says what a level column holds (SPL, dB, level…; ohm, |Z|, impedance for
// `impedance`) rather than naming a curve.
bool SaysLevel(std::string_view title, bool impedance);

// The curve names of a line above the titles of (frequency, level) pairs: the names at the
// frequency columns or the level columns after them, split as ColumnNames splits, empty ones
// kept; empty for a curve the line does not name.
std::vector<std::string> CurveNames(std::string_view line, const std::vector<int>& frequencies);

}  // namespace tonplot
