// The secondary windows, built the first time they are needed rather than at start-up.
#include "app/tabout.h"
#include "app/tmain.h"
#include "diagram/tsetup.h"
#include "settingswindow/tsettings.h"
#include "widgets/window_style.h"

namespace tonplot {

TSetup* TMain::setup() {
  if (!setup_) {
    setup_ = new TSetup(*this, dialogs_, this);
    CentreOnScreen(setup_);
  }
  return setup_;
}

TSettings* TMain::settings() {
  if (!settings_) {
    settings_ = new TSettings(*this, dialogs_, this);
  }
  return settings_;
}

TAbout* TMain::about() {
  if (!about_) {
    about_ = new TAbout(this);
    CentreOnScreen(about_);
  }
  return about_;
}

}  // namespace tonplot
