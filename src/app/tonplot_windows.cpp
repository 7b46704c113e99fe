#include "app/tonplot_windows.h"

#include "app/tmain.h"
#include "widgets/window_style.h"

namespace tonplot {

std::unique_ptr<TMain> CreateMainWindow(UserDialogs& dialogs) {
  std::unique_ptr<TMain> main;
  {
    const UiFontWhileBuilding font;
    main = std::make_unique<TMain>(dialogs);
  }
  CentreOnScreen(main.get());
  return main;
}

}  // namespace tonplot
