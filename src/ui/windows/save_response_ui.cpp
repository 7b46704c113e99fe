/*
 * Asks for a file name and writes the slot that Slot() returns to it; without a slot or a chosen
 * name nothing is written, and a message box appears only when the save's status text is not
 * empty.
 */
#include "core/response/response_reader.h"
#include "core/response/response_writer.h"
#include "ui/widgets/native_file_name.h"
#include "ui/widgets/user_dialogs.h"
#include "ui/windows/tsettings.h"

namespace tonplot {

void TSettings::SaveButtonClick() {
  ResponseSlot* slot = Slot();
  if (!slot) return;
  const std::optional<QString> path = dialogs_.GetSaveFileName(this, QStringLiteral("Default|*.txt|All Files|*.*"),
                                                               QStringLiteral("txt"), FileDialogPurpose::SaveResponse);
  if (!path) return;
  const std::string name = NativeFileName(*path);
  const std::string message = SaveStatusMessage(SaveResponse(*slot, name), name);
  if (!message.empty()) ShowMessage(message);
}

}  // namespace tonplot
