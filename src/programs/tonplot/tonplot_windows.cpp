#include "programs/tonplot/tonplot_windows.h"

#include "ui/widgets/window_style.h"
#include "ui/windows/tmain.h"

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
