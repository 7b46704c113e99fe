// The secondary windows, built the first time they are needed rather than at start-up.
#include "ui/widgets/window_style.h"
#include "ui/windows/tabout.h"
#include "ui/windows/tmain.h"
#include "ui/windows/tsettings.h"
#include "ui/windows/tsetup.h"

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
