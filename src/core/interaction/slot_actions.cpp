/*
 * Loads, imports and clears slots, changing the model first and returning what the window has to
 * show. ImportSlot is LoadSlot with a source that converts in memory, and a load that leaves the
 * slot empty ends in SlotEmptied just as ClearSlot does, so both look alike on screen.
 */
#include "core/interaction/slot_actions.h"

#include <memory>

#include "core/convert/convert_file.h"
#include "core/convert/converted_text.h"
#include "core/response/slot_phase.h"

namespace tonplot {

ActionShown ActionRefused(std::string message) {
  ActionShown shown;
  shown.ok = false;
  shown.message = std::move(message);
  return shown;
}

ActionShown SlotEmptied(std::string message) {
  ActionShown shown;
  // An empty message stands for success: ClearSlot passes one, while a failed load passes its
  // error text.
  shown.ok = message.empty();
  shown.message = std::move(message);
  shown.indicator = clGray;
  shown.labelChanged = true;
  shown.redraw = true;
  return shown;
}

ActionShown LoadSlot(TonplotState& state, int slotIndex, const std::string& path, const RecordLoadedPath& recordPath,
                     const OpenLoadSource& open) {
  const LoadOutcome outcome = LoadResponse(state, slotIndex, path, recordPath, open);
  const std::size_t index = static_cast<std::size_t>(slotIndex);
  switch (outcome.status) {
    case LoadStatus::CannotOpen:
      return ActionRefused(outcome.message);
    case LoadStatus::OutOfMemory:
    case LoadStatus::LineError:
    case LoadStatus::NoPoints:
      // The slot is empty now: its indicator, label and the diagram say so, as after Clear.
      state.Labels[index].Visible = false;
      return SlotEmptied(outcome.message);
    case LoadStatus::Loaded:
      break;
  }
  CommentLabel& label = state.Labels[index];
  label.Caption = FileNameOf(path);
  label.Visible = true;
  ActionShown shown;
  shown.indicator = clLime;
  shown.labelChanged = true;
  shown.captionChanged = true;
  // The slot's Kind is read after the load; anything other than FRD is treated as an impedance and
  // gets the ohm switch.
  if (state.Slots[index].Kind == kKindFrd) {
    state.Switches.DbLabelOn = true;
    shown.tickSwitch = kDbLabelSwitch;
  } else {
    state.Switches.ZLabelOn = true;
    shown.tickSwitch = kZLabelSwitch;
  }
  shown.redraw = true;
  return shown;
}

ActionShown ImportSlot(TonplotState& state, int slotIndex, const std::string& path, const RecordLoadedPath& recordPath,
                       bool minimumPhaseWithoutPhase) {
  // The converted text lives here until the load has read it: the only place an import converts.
  ConvertedExport converted;
  // Called from within LoadSlot while `converted` is still alive, which makes the capture by
  // reference valid. A file that does not open and one that does not convert both give a null
  // source.
  const OpenLoadSource convert = [&converted](const std::string& file) -> std::unique_ptr<ByteSource> {
    const std::unique_ptr<ByteSource> in = OpenRegularFile(file);
    if (!in || !ConvertExportStream(*in, converted, FileSizeOf(file))) return nullptr;
    return std::make_unique<MemorySource>(converted.text);
  };
  ActionShown shown = LoadSlot(state, slotIndex, path, recordPath, convert);
  ResponseSlot& slot = state.Slots[static_cast<std::size_t>(slotIndex)];
  if (minimumPhaseWithoutPhase && slot.Loaded && slot.Kind == kKindFrd && !HasPhase(slot)) SetMinimumPhase(slot);
  return shown;
}

ActionShown ClearSlot(TonplotState& state, int slotIndex) {
  const std::size_t index = static_cast<std::size_t>(slotIndex);
  ResponseSlot& slot = state.Slots[index];
  // Loaded goes down together with the arrays, so the slot does not claim data that it no longer
  // holds.
  slot.Loaded = false;
  ReleaseArrays(slot);
  state.Labels[index].Visible = false;
  slot.SmoothingIndex = 0;
  slot.EditMag = false;
  slot.EditPhase = false;
  // EditMode is one flag for the whole window, so clearing a slot stops editing even when another
  // slot is the edit target.
  state.EditMode = false;
  return SlotEmptied({});
}

}  // namespace tonplot
