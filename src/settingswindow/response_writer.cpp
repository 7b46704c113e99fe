#include "settingswindow/response_writer.h"

#include <algorithm>

#include "files/file_replace.h"
#include "response/frequency_grid.h"
#include "response/number_text.h"
#include "response/response_reader.h"
#include "response/smoothing.h"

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

std::string ResponseFileText(const ResponseSlot& slot) {
  std::string text =
      RightAligned("Freq") + kSeparator + RightAligned("Mag") + kSeparator + RightAligned("Phase") + kLineEnd;
  if (!HoldsResponse(slot)) return text;
  const SmoothingWindow window = MakeSmoothingWindow(slot);
  for (int i = 0; i < GridPoints; ++i) {
    const double f = slot.Freqs[static_cast<std::size_t>(i)];
    if (!(slot.Fmin <= f && f <= slot.Fmax)) continue;
    text += FormatNumber("%8.2f", f);
    text += kSeparator;
    const double level = SmoothedValue(slot, window, i) + slot.OffsetDb;
    text += FormatNumber("%8.1f", std::clamp(level, -kSavedLevelMax, kSavedLevelMax));
    text += kSeparator;
    text += FormatNumber("%8.1f", SmoothedPhase(slot, window, i));
    text += kLineEnd;
  }
  return text;
}

SaveStatus SaveResponse(const ResponseSlot& slot, const std::string& path) {
  switch (ReplaceFileContents(path, ResponseFileText(slot))) {
    case ReplaceStatus::Replaced:
      return SaveStatus::Saved;
    case ReplaceStatus::CannotCreate:
      return SaveStatus::CannotOpen;
    case ReplaceStatus::WriteFailed:
      break;
  }
  return SaveStatus::WriteFailed;
}

std::string SaveStatusMessage(SaveStatus status) {
  switch (status) {
    case SaveStatus::Saved:
      return {};
    case SaveStatus::CannotOpen:
      return MsgCannotOpenFile;
    case SaveStatus::WriteFailed:
      return MsgCannotWriteFile;
  }
  return {};
}

}  // namespace tonplot
