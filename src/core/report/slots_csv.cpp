/*
 * Writes the slots that hold a response side by side as CSV text. One pass over the slots builds
 * the header and the column list together, keeping each slot's smoothing window and curve
 * visibility so that they are not worked out again for each row. A second pass walks the grid and
 * prints one row per point from that list, so fields follow the header's order.
 */
#include "core/report/slots_csv.h"

#include <vector>

#include "core/diagram/curves.h"
#include "core/report/utf8_text.h"
#include "core/response/frequency_grid.h"
#include "core/response/number_text.h"
#include "core/response/response_writer.h"
#include "core/response/shown_values.h"

namespace tonplot {

namespace {

constexpr const char* kLineEnd = "\r\n";

std::string ColumnTitle(const TonplotState& state, int slot, const char* quantity) {
  std::string title = SlotName(slot) + " " + quantity;
  const std::string& caption = state.Labels[static_cast<std::size_t>(slot)].Caption;
  if (!caption.empty()) title += " (" + ValidUtf8(caption) + ")";
  return CsvField(title);
}

struct CsvColumn {
  int slot = 0;
  SmoothingWindow window;
  ShownCurves shown;
};

}  // namespace

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    // A quote is written twice inside the quoted field: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string SlotsCsvText(const TonplotState& state) {
  std::vector<CsvColumn> columns;
  std::string text = "Freq";
  for (int s = 0; s < SlotCount; ++s) {
    const ResponseSlot& slot = state.Slots[static_cast<std::size_t>(s)];
    if (!HoldsResponse(slot)) continue;
    columns.push_back({s, MakeSmoothingWindow(slot), ShownCurvesOf(state, s)});
    text += "," + ColumnTitle(state, s, "Mag") + "," + ColumnTitle(state, s, "Phase");
  }
  text += kLineEnd;
  std::vector<double> grid;
  BuildFrequencyGrid(grid);
  for (int k = 0; k < kGridPoints; ++k) {
    // The numbers of the saved file's rows without their padding.
    AppendFixed(text, grid[static_cast<std::size_t>(k)], 2);
    for (const CsvColumn& column : columns) {
      const ResponseSlot& slot = state.Slots[static_cast<std::size_t>(column.slot)];
      const bool inside = WithinLimits(slot, k);
      // Outside the limits the default values are only a placeholder, since the tests on `inside`
      // below keep them from being printed.
      const SavedValues row = inside ? SavedValuesAt(slot, column.window, k) : SavedValues{};
      // Both commas are written whether or not a number follows, so a hidden curve leaves an empty
      // field and later slots stay under their titles.
      text += ",";
      if (inside && column.shown.magnitude) AppendFixed(text, row.level, 1);
      text += ",";
      if (inside && column.shown.phase) AppendFixed(text, row.phase, 1);
    }
    text += kLineEnd;
  }
  return text;
}

}  // namespace tonplot
