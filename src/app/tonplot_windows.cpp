#include "app/tonplot_windows.h"

#include "app/tabout.h"
#include "app/tmain.h"
#include "diagram/tsetup.h"
#include "settingswindow/tsettings.h"
#include "widgets/window_style.h"

namespace tonplot {

TonplotWindows CreateWindows(UserDialogs& dialogs) {
  TonplotWindows w;
  w.main = std::make_unique<TMain>(dialogs);
  w.settings = new TSettings(*w.main, dialogs, w.main.get());
  w.about = new TAbout(w.main.get());
  w.setup = new TSetup(*w.main, dialogs, w.main.get());
  w.main->SetWindows(w.settings, w.about, w.setup);
  CentreOnScreen(w.main.get());
  CentreOnScreen(w.about);
  CentreOnScreen(w.setup);
  return w;
}

}  // namespace tonplot
