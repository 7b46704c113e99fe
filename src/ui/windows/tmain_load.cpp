// Loading a response file into a slot from its load button or the File menu.
#include <QFile>
#include <QPushButton>

#include "core/interaction/slot_actions.h"
#include "ui/widgets/native_file_name.h"
#include "ui/widgets/user_dialogs.h"
#include "ui/windows/tmain.h"

namespace tonplot {

namespace {

// Buttons and menu items meet in LoadRD, which asks for a file; LoadRDFromPath then does the load,
// and PlaceFiles calls it directly with a path it already has.
const QString OpenFilter = QStringLiteral("Default|*.txt; *.zma; *.frd|All files|*.*");

}  // namespace

void TMain::LoadRD(int slotIndex) {
  if (slotIndex < 0 || slotIndex >= ResultSlot) return;
  ResponseSlot& slot = state_.Slots[static_cast<std::size_t>(slotIndex)];
  // Set before the dialog opens, so the kind stays set after a cancel, which still redraws.
  slot.Kind = KindOfSlot(slotIndex);

  const std::optional<QString> chosen = dialogs_.GetOpenFileName(this, OpenFilter, FileDialogPurpose::Load);
  if (!chosen) {
    Draw_Box();
    return;
  }
  LoadRDFromPath(slotIndex, *chosen);
}

void TMain::LoadRDFromPath(int slotIndex, const QString& chosen) {
  const std::string path = NativeFileName(chosen);
  showAction(slotIndex, LoadSlot(state_, slotIndex, path, RecentFileRecorder(recent_, startDirectory_)));
  ShowRecentFiles();
}

void TMain::FSlotClick(int item) { LoadRD(item); }

// The ZMA slots follow the four FRD slots: item 2 loads slot 6.
void TMain::ZSlotClick(int item) { LoadRD(4 + item); }

}  // namespace tonplot
