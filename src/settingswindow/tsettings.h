#pragma once

#include <QWidget>

namespace tonplot {

class TMain;
class UserDialogs;

// The response settings window: one slot's limits, offset, smoothing, colours, shown curves,
// legend, manual editing, saving and Clear. Stays on top, never modal, only hidden and shown.
class TSettings : public QWidget {
  Q_OBJECT

 public:
  TSettings(TMain& main, UserDialogs& dialogs, QWidget* parent = nullptr);

 private:
  TMain& m_main;
  UserDialogs& m_dialogs;
};

}  // namespace tonplot
