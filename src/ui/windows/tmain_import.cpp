// Importing another program's export from the File menu or the command line.
#include "core/interaction/slot_actions.h"
#include "core/response/free_slot.h"
#include "ui/widgets/native_file_name.h"
#include "ui/widgets/user_dialogs.h"
#include "ui/windows/tmain.h"

namespace tonplot {

namespace {

// The file chosen in the dialog goes to the first empty slot of the menu item's kind, and ImportRD
// reads it into the state, as it also does for PlaceFiles.
const QString ImportFilter = QStringLiteral("Exports|*.txt; *.csv; *.frd; *.zma; *.dat|All files|*.*");

}  // namespace

void TMain::ImportClick(char kind) {
  const std::optional<QString> chosen = dialogs_.GetOpenFileName(this, ImportFilter, FileDialogPurpose::Import);
  if (!chosen) return;
  // The slot is sought only after a file is chosen, so cancelling never brings up the no-free-slot
  // message.
  const int slot = FirstEmptySlotOfKind(state_.Slots, kind);
  if (slot < 0) {
    SayNoFreeSlot({NativeFileName(*chosen)});
    return;
  }
  ImportRD(slot, *chosen);
}

void TMain::ImportRD(int slotIndex, const QString& path) {
  showAction(slotIndex, ImportSlot(state_, slotIndex, NativeFileName(path),
                                   RecentFileRecorder(recent_, startDirectory_), importMinimumPhase_));
  // The recorder works on recent_, so the menu items are brought up to date afterwards.
  ShowRecentFiles();
}

}  // namespace tonplot
