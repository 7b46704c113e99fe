#include "settingswindow/tsettings.h"

namespace tonplot {

TSettings::TSettings(TMain& main, UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      m_main(main),
      m_dialogs(dialogs) {
  setObjectName(QStringLiteral("Settings"));
  setWindowTitle(QStringLiteral("Settings"));
  setFixedSize(282, 297);
}

}  // namespace tonplot
