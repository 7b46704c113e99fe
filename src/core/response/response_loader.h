#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/files/byte_source.h"
#include "core/response/response_slot.h"

namespace tonplot {

enum class LoadStatus { Loaded, CannotOpen, OutOfMemory, LineError, NoPoints };

struct LoadOutcome {
  LoadStatus status = LoadStatus::Loaded;
  int errorLine = 0;
  // The message box text for a failure; empty when loaded.
  std::string message;
};

// What a load does with the chosen path once the file is open and its first line read: the
// program records it in the recent-file list, the renderer passes none.
using RecordLoadedPath = std::function<void(const std::string& path)>;

// Opens the bytes a load reads from the chosen path; null when they cannot be had. The default
// is the file itself (OpenRegularFile); an import hands the reader a converted text instead.
using OpenLoadSource = std::function<std::unique_ptr<ByteSource>(const std::string& path)>;

// Everything a load button does that is not a window effect: writes the slot's kind, opens the
// file, obtains the arrays, resets the slot's limits, offset and shown curves, builds the grid,
// hands the path to `recordPath` (after the first line), reads the points and sets the
// peak. On a line error, a file without a point or out of memory the slot is left empty; when
// the file cannot be opened the slot is unchanged apart from its kind.
LoadOutcome LoadResponse(SlotModel& model, int slotIndex, const std::string& path,
                         const RecordLoadedPath& recordPath = {}, const OpenLoadSource& open = {});

// The file name after the last path separator, shown as the slot's comment label.
std::string FileNameOf(const std::string& path);

}  // namespace tonplot
