#pragma once

#include <memory>

namespace tonplot {

class TMain;
class UserDialogs;

// Makes the interface font the application's and builds the main window, centred on its screen,
// ready to be shown; its secondary windows are built when first needed.
std::unique_ptr<TMain> CreateMainWindow(UserDialogs& dialogs);

}  // namespace tonplot
