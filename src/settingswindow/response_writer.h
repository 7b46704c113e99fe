#pragma once

#include <string>

#include "response/response_slot.h"

namespace tonplot {

inline constexpr const char* MsgCannotWriteFile = "Не удается записать файл";

enum class SaveStatus { Saved, CannotOpen, WriteFailed };

// The saved text of a slot: the title line and one row per grid point within Fmin ... Fmax,
// smoothed and offset as drawn, every line ending in CR LF. A slot without a response gives the
// title line only.
std::string ResponseFileText(const ResponseSlot& slot);

// Writes the text to a temporary file beside `path` and renames it over `path` only when every
// write and the close succeeded, so an existing file is never left half-written.
SaveStatus SaveResponse(const ResponseSlot& slot, const std::string& path);

// The message box text for a save's status; empty when saved.
std::string SaveStatusMessage(SaveStatus status);

}  // namespace tonplot
