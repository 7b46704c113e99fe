#pragma once

#include <memory>

namespace tonplot {

class TAbout;
class TMain;
class TSettings;
class TSetup;
class UserDialogs;

// The program's four windows. The secondary ones belong to the main window and close with it.
struct TonplotWindows {
  std::unique_ptr<TMain> main;
  TSettings* settings = nullptr;
  TAbout* about = nullptr;
  TSetup* setup = nullptr;
};

// Creates the main window, the response settings window, the About box and the diagram settings
// dialog, in this order; only the main window is to be shown.
TonplotWindows CreateWindows(UserDialogs& dialogs);

}  // namespace tonplot
