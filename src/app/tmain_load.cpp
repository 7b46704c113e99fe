// Loading a response file into a slot from its load button or the File menu.
#include <QFile>
#include <QPushButton>

#include "app/tmain.h"
#include "widgets/native_file_name.h"
#include "response/slot_actions.h"
#include "widgets/user_dialogs.h"

namespace tonplot {

namespace {

const QString OpenFilter = QStringLiteral("Default|*.txt; *.zma; *.frd|All files|*.*");

// The slot a load button stands for: LoadFRD1..4 are 0..3, LoadZMA1..4 are 4..7; -1 for others.
int SlotOfLoadButton(const QString& name) {
  for (int i = 0; i < 4; ++i) {
    // Object names count from 1 and slots from 0: LoadFRD3 gives slot 2, LoadZMA3 gives slot 6.
    if (name == QStringLiteral("LoadFRD%1").arg(i + 1)) return i;
    if (name == QStringLiteral("LoadZMA%1").arg(i + 1)) return 4 + i;
  }
  return -1;
}

}  // namespace

void TMain::LoadRD(QObject* sender) {
  const int slotIndex = sender ? SlotOfLoadButton(sender->objectName()) : -1;
  if (slotIndex < 0) return;
  ResponseSlot& slot = m_state.Slots[static_cast<std::size_t>(slotIndex)];
  // Set before the dialog opens, so the slot keeps this kind even when the user cancels.
  slot.Kind = KindOfSlot(slotIndex);

  const std::optional<QString> chosen = m_dialogs.GetOpenFileName(this, OpenFilter);
  if (!chosen) {
    Draw_Box();
    return;
  }
  LoadRDFromPath(slotIndex, *chosen);
}

// The dialog and dropped files both end here. LoadSlot runs first, as an argument, and showAction
// then presents its outcome for the slot.
void TMain::LoadRDFromPath(int slotIndex, const QString& chosen) {
  const std::string path = NativeFileName(chosen);
  showAction(slotIndex, LoadSlot(m_state, slotIndex, path, RecentFileRecorder(m_recent, m_startDirectory)));
}

// The menu action stands in for the load button of the same index, and LoadRD then finds the slot
// from that button's object name.
void TMain::FSlotClick(QObject* sender) {
  for (int i = 0; i < 4; ++i)
    if (sender == m_fSlotActions[static_cast<std::size_t>(i)]) LoadRD(m_loadButtons[static_cast<std::size_t>(i)]);
}

void TMain::ZSlotClick(QObject* sender) {
  // The ZMA buttons follow the four FRD ones in m_loadButtons, so action 2 uses button 6.
  for (int i = 0; i < 4; ++i)
    if (sender == m_zSlotActions[static_cast<std::size_t>(i)]) LoadRD(m_loadButtons[static_cast<std::size_t>(4 + i)]);
}

}  // namespace tonplot
