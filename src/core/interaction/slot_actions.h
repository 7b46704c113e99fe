#pragma once

#include <optional>
#include <string>

#include "core/interaction/tonplot_state.h"
#include "core/response/response_loader.h"

namespace tonplot {

// What a window must show after an action on a slot; the model is already updated.
struct ActionShown {
  bool ok = true;
  std::string message;              // the message box text, empty for none
  std::optional<TColor> indicator;  // the slot's new indicator colour
  bool labelChanged = false;        // the slot's comment label is shown anew from the model
  bool captionChanged = false;      // ... with a new caption, which may pull it back inside
  std::optional<int> tickSwitch;    // a DiagramSwitches index whose setup box gets ticked
  bool redraw = false;
  std::string warning;  // a box shown once the picture is drawn, after any message; empty for none
};

// A refused action: only its message is shown.
ActionShown ActionRefused(std::string message);

// An action that left the slot empty: a grey indicator, the hidden label and a redraw, as Clear
// shows it, then `message` when the action failed.
ActionShown SlotEmptied(std::string message);

// Loading `path` into slot 0..7 with its follow-ups: the comment label shows the file name, the
// dB (FRD) or ohm (ZMA) label switch goes on. A load that empties the slot is shown as Clear
// shows it; a file that cannot be opened changes nothing that is shown. `open` as for LoadResponse.
ActionShown LoadSlot(TonplotState& state, int slotIndex, const std::string& path,
                     const RecordLoadedPath& recordPath = {}, const OpenLoadSource& open = {});

// Importing another program's export at `path` into slot 0..7: the file is converted in memory
// by the converter's rules, then loaded as LoadSlot loads a file, with the same follow-ups; the
// recent-file record and the label name the export itself. With `minimumPhaseWithoutPhase`, an
// FRD slot whose file carries no phase gets the minimum phase of its level.
ActionShown ImportSlot(TonplotState& state, int slotIndex, const std::string& path,
                       const RecordLoadedPath& recordPath = {}, bool minimumPhaseWithoutPhase = false);

// Clear with its follow-ups: the slot holds nothing, its label is hidden, its smoothing and both
// edit switches are off and mouse editing stops.
ActionShown ClearSlot(TonplotState& state, int slotIndex);

}  // namespace tonplot
