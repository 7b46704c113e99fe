#pragma once

#include <string>
#include <string_view>

#include "core/response/messages.h"
#include "core/response/response_slot.h"
#include "core/response/smoothing.h"

namespace tonplot {

enum class SaveStatus { Saved, CannotOpen, WriteFailed };

// A frequency as a saved row prints it ("%8.2f").
std::string SavedFrequency(double f);

// One saved row's values: the level held within the bounds a file can carry.
struct SavedValues {
  double frequency = 0;
  double level = 0;
  double phase = 0;
};
SavedValues SavedValuesAt(const ResponseSlot& slot, const SmoothingWindow& window, int k);

// One saved row's fields: frequency "%8.2f", level and phase "%8.1f", as shown.
struct SavedRow {
  std::string frequency;
  std::string level;
  std::string phase;
};
SavedRow SavedRowAt(const ResponseSlot& slot, const SmoothingWindow& window, int k);

// The saved text of a slot: the title line and one row per grid point within Fmin ... Fmax,
// smoothed and offset as drawn, every line ending in CR LF. A slot without a response gives the
// title line only.
std::string ResponseFileText(const ResponseSlot& slot);

// Writes the text to a temporary file beside `path` and renames it over `path` only when every
// write and the close succeeded, so an existing file is never left half-written.
SaveStatus SaveResponse(const ResponseSlot& slot, const std::string& path);

// Writes any text the way SaveResponse writes a slot's.
SaveStatus SaveText(const std::string& path, std::string_view text);

// The message box text for a save's status at `path`; empty when saved.
std::string SaveStatusMessage(SaveStatus status, const std::string& path);

}  // namespace tonplot
