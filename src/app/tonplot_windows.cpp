#include "app/tonplot_windows.h"

#include "app/tmain.h"
#include "widgets/window_style.h"

namespace tonplot {

std::unique_ptr<TMain> CreateMainWindow(UserDialogs& dialogs) {
  // A line edit lays its first, empty text out in the application font before it takes its
  // window's, so the windows are built once the interface font is the application's.
  UseInterfaceFont();
  auto main = std::make_unique<TMain>(dialogs);
  CentreOnScreen(main.get());
  return main;
}

}  // namespace tonplot
