#include <QFile>

#include "app/user_dialogs.h"
#include "response/response_reader.h"
#include "settingswindow/response_writer.h"
#include "settingswindow/tsettings.h"

namespace tonplot {

void TSettings::SaveButtonClick() {
  ResponseSlot* slot = Slot();
  if (!slot) return;
  const std::optional<QString> path =
      m_dialogs.GetSaveFileName(this, QStringLiteral("Default|*.txt|All Files|*.*"), QStringLiteral("txt"));
  if (!path) return;
  switch (SaveResponse(*slot, QFile::encodeName(*path).toStdString())) {
    case SaveStatus::Saved:
      break;
    case SaveStatus::CannotOpen:
      ShowMessage(MsgCannotOpenFile);
      break;
    case SaveStatus::WriteFailed:
      ShowMessage(MsgCannotWriteFile);
      break;
  }
}

}  // namespace tonplot
