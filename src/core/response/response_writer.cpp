#include "core/response/response_writer.h"

#include <algorithm>

#include "core/files/file_replace.h"
#include "core/response/frequency_grid.h"
#include "core/response/number_text.h"
#include "core/response/response_loader.h"
#include "core/response/response_reader.h"
#include "core/response/shown_values.h"

namespace tonplot {

namespace {

// Saved files are text-mode files: every line ends in CR LF.
constexpr const char* kLineEnd = "\r\n";
constexpr const char* kSeparator = " \t";
// Levels beyond a billion dB or ohm are saved at that bound: printed in full they run to hundreds
// of digits, and between two such rows the reader's interpolation would overflow or lose more than
// the last decimal, so the file would not load back to the points it holds.
constexpr double kSavedLevelMax = 1e9;

// "%8s" of a title word.
std::string RightAligned(std::string_view word) {
  std::string text;
  if (word.size() < 8) text.assign(8 - word.size(), ' ');
  text += word;
  return text;
}

}  // namespace

std::string SavedFrequency(double f) { return FormatNumber("%8.2f", f); }

SavedValues SavedValuesAt(const ResponseSlot& slot, const SmoothingWindow& window, int k) {
  return {slot.Freqs[static_cast<std::size_t>(k)],
          std::clamp(ShownLevel(slot, window, k), -kSavedLevelMax, kSavedLevelMax), ShownPhase(slot, window, k)};
}

SavedRow SavedRowAt(const ResponseSlot& slot, const SmoothingWindow& window, int k) {
  const SavedValues values = SavedValuesAt(slot, window, k);
  return {SavedFrequency(values.frequency), FormatNumber("%8.1f", values.level), FormatNumber("%8.1f", values.phase)};
}

std::string ResponseFileText(const ResponseSlot& slot) {
  std::string text =
      RightAligned("Freq") + kSeparator + RightAligned("Mag") + kSeparator + RightAligned("Phase") + kLineEnd;
  if (!HoldsResponse(slot)) return text;
  const SmoothingWindow window = MakeSmoothingWindow(slot);
  for (int i = 0; i < kGridPoints; ++i) {
    if (!WithinLimits(slot, i)) continue;
    const SavedRow row = SavedRowAt(slot, window, i);
    text += row.frequency;
    text += kSeparator;
    text += row.level;
    text += kSeparator;
    text += row.phase;
    text += kLineEnd;
  }
  return text;
}

SaveStatus SaveResponse(const ResponseSlot& slot, const std::string& path) {
  return SaveText(path, ResponseFileText(slot));
}

SaveStatus SaveText(const std::string& path, std::string_view text) {
  switch (ReplaceFileContents(path, text)) {
    case ReplaceStatus::Replaced:
      return SaveStatus::Saved;
    case ReplaceStatus::CannotCreate:
      return SaveStatus::CannotOpen;
    case ReplaceStatus::WriteFailed:
      break;
  }
  return SaveStatus::WriteFailed;
}

std::string SaveStatusMessage(SaveStatus status, const std::string& path) {
  switch (status) {
    case SaveStatus::Saved:
      return {};
    case SaveStatus::CannotOpen:
      return MessageText(kMsgCannotOpenFile, FileNameOf(path));
    case SaveStatus::WriteFailed:
      return MessageText(kMsgCannotWriteFile, FileNameOf(path));
  }
  return {};
}

}  // namespace tonplot
