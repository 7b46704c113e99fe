/*
 * Saves the slot the window shows: asks for a file name, hands slot and name to SaveResponse, and
 * shows a message only if the save failed; without a slot or a name nothing is written.
 */
#include "widgets/native_file_name.h"
#include "response/response_reader.h"
#include "settingswindow/response_writer.h"
#include "settingswindow/tsettings.h"
#include "widgets/user_dialogs.h"

namespace tonplot {

void TSettings::SaveButtonClick() {
  ResponseSlot* slot = Slot();
  if (!slot) return;
  const std::optional<QString> path =
      dialogs_.GetSaveFileName(this, QStringLiteral("Default|*.txt|All Files|*.*"), QStringLiteral("txt"));
  if (!path) return;
  const std::string message = SaveStatusMessage(SaveResponse(*slot, NativeFileName(*path)));
  if (!message.empty()) ShowMessage(message);
}

}  // namespace tonplot
