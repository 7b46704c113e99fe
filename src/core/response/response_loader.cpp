#include "core/response/response_loader.h"

#include <new>

#include "core/files/path_split.h"
#include "core/response/frequency_grid.h"
#include "core/response/response_reader.h"

namespace tonplot {

namespace {

LoadOutcome Failure(LoadStatus status, int line, std::string message) {
  return LoadOutcome{status, line, std::move(message)};
}

// Leaves a slot holding no response after a load that went wrong.
void Empty(ResponseSlot& slot) {
  ReleaseArrays(slot);
  slot.Loaded = false;
}

}  // namespace

LoadOutcome LoadResponse(SlotModel& model, int slotIndex, const std::string& path, const RecordLoadedPath& recordPath,
                         const OpenLoadSource& open) {
  ResponseSlot& slot = model.Slots.at(static_cast<std::size_t>(slotIndex));
  slot.Kind = KindOfSlot(slotIndex);

  const std::unique_ptr<ByteSource> file = open ? open(path) : OpenRegularFile(path);
  if (!file) return Failure(LoadStatus::CannotOpen, 0, MessageText(kMsgCannotOpenFile, FileNameOf(path)));

  if (slot.Loaded) ReleaseArrays(slot);
  try {
    slot.Freqs.assign(kGridPoints, 0.0);
    slot.Magnitudes.assign(kGridPoints, 0.0);
    slot.Phases.assign(kGridPoints, 0.0);
  } catch (const std::bad_alloc&) {
    Empty(slot);
    return Failure(LoadStatus::OutOfMemory, 0, MessageText(kMsgOutOfMemory));
  }

  slot.Loaded = true;
  slot.MagHidden = false;
  slot.PhaseHidden = false;
  slot.OffsetDb = 0.0;
  slot.Fmin = 20.0;
  slot.Fmax = 20000.0;

  ReadResult read;
  try {
    // The first grid of a process is built here, which can run out of memory too.
    model.GridRatio = BuildFrequencyGrid(slot.Freqs);
    read = ReadResponseStream(*file, slot.Kind, slot, [&] {
      if (recordPath) recordPath(path);
    });
  } catch (const std::bad_alloc&) {
    Empty(slot);
    return Failure(LoadStatus::OutOfMemory, 0, MessageText(kMsgOutOfMemory));
  }
  if (file->Failed()) {
    // A read error part way is no measurement: keep nothing rather than a truncated curve.
    Empty(slot);
    return Failure(LoadStatus::CannotOpen, 0, MessageText(kMsgCannotOpenFile, FileNameOf(path)));
  }
  if (read.noPoints) {
    Empty(slot);
    return Failure(LoadStatus::NoPoints, 0, NoPointsMessage(FileNameOf(path)));
  }
  if (!read.ok) {
    Empty(slot);
    return Failure(LoadStatus::LineError, read.errorLine, LineErrorMessage(read.errorLine, FileNameOf(path)));
  }
  return LoadOutcome{};
}

std::string FileNameOf(const std::string& path) { return SplitPath(path).name; }

}  // namespace tonplot
