#pragma once

// A field of an export read as a number: a decimal mark decided once per file, digit-group
// separators, an optional exponent.

namespace tonplot {

enum class DecimalMark : unsigned char { Undecided, Point, Comma };

struct FieldNumber {
  double value = 0.0;
  bool plain = false;  // digits with at most one point or decimal comma: no exponent, no groups
  // The mark the field's own text decides: a point between digits, or a field holding both marks
  // (the later is the decimal mark), or a comma that cannot separate digit groups.
  DecimalMark decides = DecimalMark::Undecided;
  // Its value depends on a mark still undecided: one comma followed by exactly three digits
  // ("11,313"); `value` then reads the comma as a digit-group separator.
  bool ambiguous = false;
};

// Reads [b, e) as a decimal number with an optional sign and exponent, the file's `mark` saying
// what a lone comma is (with Point, commas separate groups of three digits); false for a field
// that is no number. Rounds as strtod does.
bool ReadDecimalField(const char* b, const char* e, DecimalMark mark, FieldNumber& number);

// Reads [b, e) ([sign] digits [mark digits] [exponent], nothing else) with `mark` as its decimal
// mark; false for any other text. A byte that is no digit must stand, readable, at e.
bool ParseDecimal(const char* b, const char* e, char mark, double& value);

}  // namespace tonplot
