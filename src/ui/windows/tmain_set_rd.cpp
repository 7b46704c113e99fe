// The nine slot settings buttons: the button's slot fills the settings window.
#include <QPushButton>

#include "ui/windows/tmain.h"
#include "ui/windows/tsettings.h"

namespace tonplot {

void TMain::ConnectSettingsButtons() {
  for (int slot = 0; slot < SlotCount; ++slot)
    connect(setButtons_[static_cast<std::size_t>(slot)], &QPushButton::clicked, this, [this, slot] { SetRD(slot); });
}

void TMain::SetRD(int slot) {
  state_.SettingsSlot = slot;
  TSettings* window = settings();
  window->CopySettingsSlot();
  // The window of an empty slot is filled but neither shown nor hidden.
  if (state_.Slots[static_cast<std::size_t>(slot)].Loaded) {
    window->show();
    window->raise();
  }
}

}  // namespace tonplot
