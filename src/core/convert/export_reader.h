#pragma once

#include <cmath>
#include <cstddef>
#include <string_view>

#include "core/convert/decimal_field.h"

namespace tonplot {

// One measured point of another program's export.
struct ExportPoint {
  double freq = 0.0;   // Hz
  double level = 0.0;  // dB or ohm
  double phase = 0.0;  // degrees; 0 when the file has none
  friend bool operator==(const ExportPoint&, const ExportPoint&) = default;
};

// The fields of a line that are kept; a line may hold more, which are counted.
inline constexpr int kFieldsKept = 64;

// A piece of the line's text.
struct FieldText {
  const char* begin;
  const char* end;
  std::string_view View() const { return {begin, static_cast<std::size_t>(end - begin)}; }
};

// A data line's fields as the line writes them: their values, and their text for writing them
// again unchanged. Only the first `kept` entries are set.
struct ExportFields {
  int count = 0;  // every field of the line
  int kept = 0;   // min(count, kFieldsKept)
  double values[kFieldsKept];
  FieldText text[kFieldsKept];  // quotes and blanks removed
  bool plain[kFieldsKept];      // digits with at most a point or decimal comma, no exponent
  // The part of a field that is already its shortest text (no '+', padding zeros or exponent
  // form to drop); empty when it has to be worked out.
  FieldText shortest[kFieldsKept];
  DecimalMark decides = DecimalMark::Undecided;  // what the line's fields decide of the mark
  bool ambiguous = false;                        // a field's value depends on the mark still undecided

  ExportFields() {}  // NOLINT(modernize-use-equals-default): the arrays stay unset until filled
};

// Reads the line that starts at `line` (up to its line feed or `end`, where a line feed and
// ExportChunkReader::kPadding bytes must stand, readable, after the text), its numbers read with
// the file's decimal `mark`; `data` tells whether it is a data line, whose fields are then in
// `fields`. Returns where the next line starts.
//
// A data line's fields are all decimal numbers, two or more. They are split on ';' when the line
// holds one, else on tabs and blanks when it holds a tab, else on blanks when every
// blank-separated field holds commas only between digits (decimal commas or digit groups) and
// there are two or more, else on commas and blanks. Blanks around fields, trailing empty fields
// and the double quotes round a field are dropped.
const char* ReadExportLine(const char* line, const char* end, DecimalMark mark, ExportFields& fields, bool& data);

// The frequency is above 0 Hz and all three values are finite.
inline bool IsUsable(const ExportPoint& p) {
  return p.freq > 0.0 && std::isfinite(p.freq) && std::isfinite(p.level) && std::isfinite(p.phase);
}

}  // namespace tonplot
