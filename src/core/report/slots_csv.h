#pragma once

#include <string>

#include "core/interaction/tonplot_state.h"

namespace tonplot {

// Every slot holding a response on the common grid as CSV (RFC 4180, CR LF line ends): a header
// naming each slot's level and phase column with its legend caption, then one row per grid
// point with the frequency and each slot's values as the saved file prints them; a field is
// empty outside the slot's limits or where the diagram hides that curve.
std::string SlotsCsvText(const TonplotState& state);

// Quotes a CSV field when it holds a comma, a quote, CR or LF, doubling the quotes inside.
std::string CsvField(const std::string& text);

}  // namespace tonplot
