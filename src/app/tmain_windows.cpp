// The secondary windows, built the first time they are needed rather than at start-up.
#include "app/tabout.h"
#include "app/tmain.h"
#include "diagram/tsetup.h"
#include "settingswindow/tsettings.h"
#include "widgets/window_style.h"

namespace tonplot {

TSetup* TMain::setup() {
  if (!m_setup) {
    m_setup = new TSetup(*this, m_dialogs, this);
    CentreOnScreen(m_setup);
  }
  return m_setup;
}

TSettings* TMain::settings() {
  if (!m_settings) {
    m_settings = new TSettings(*this, m_dialogs, this);
  }
  return m_settings;
}

TAbout* TMain::about() {
  if (!m_about) {
    m_about = new TAbout(this);
    CentreOnScreen(m_about);
  }
  return m_about;
}

}  // namespace tonplot
