#include "core/report/slots_csv.h"

#include <vector>

#include "core/diagram/curves.h"
#include "core/response/frequency_grid.h"
#include "core/response/response_writer.h"
#include "core/response/shown_values.h"

namespace tonplot {

namespace {

constexpr const char* kLineEnd = "\r\n";

// The saved file pads its fields to eight characters; a CSV field needs no padding.
std::string Unpadded(const std::string& field) {
  const std::size_t first = field.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : field.substr(first);
}

std::string ColumnTitle(const TonplotState& state, int slot, const char* quantity) {
  std::string title = SlotName(slot) + " " + quantity;
  const std::string& caption = state.Labels[static_cast<std::size_t>(slot)].Caption;
  if (!caption.empty()) title += " (" + caption + ")";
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
    text += Unpadded(SavedFrequency(grid[static_cast<std::size_t>(k)]));
    for (const CsvColumn& column : columns) {
      const ResponseSlot& slot = state.Slots[static_cast<std::size_t>(column.slot)];
      const bool inside = WithinLimits(slot, k);
      const SavedRow row = inside ? SavedRowAt(slot, column.window, k) : SavedRow{};
      text += ",";
      if (inside && column.shown.magnitude) text += Unpadded(row.level);
      text += ",";
      if (inside && column.shown.phase) text += Unpadded(row.phase);
    }
    text += kLineEnd;
  }
  return text;
}

}  // namespace tonplot
