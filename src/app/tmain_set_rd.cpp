// The nine slot settings buttons: the sender's slot fills the settings window.
#include <QPushButton>

#include "app/tmain.h"
#include "settingswindow/tsettings.h"

namespace tonplot {

void TMain::SetRD(QObject* sender) {
  int slot = -1;
  for (int i = 0; i < SlotCount; ++i)
    if (sender == static_cast<QObject*>(m_setButtons[static_cast<std::size_t>(i)])) slot = i;
  if (slot < 0) return;
  m_state.SettingsSlot = slot;
  TSettings* window = settings();
  window->CopySettingsSlot();
  // The window of an empty slot is filled but neither shown nor hidden.
  if (m_state.Slots[static_cast<std::size_t>(slot)].Loaded) {
    window->show();
    window->raise();
  }
}

}  // namespace tonplot
