#include "app/font_warm_up.h"

#include <system_error>

#include <fontconfig/fontconfig.h>
#include <QFontDatabase>
#include <QStringList>

namespace tonplot {

FontWarmUp::FontWarmUp() {
  try {
    thread_ = std::thread([] { (void)FcInit(); });
  } catch (const std::system_error&) {
    // Without a second thread Qt reads the configuration itself, as it always could.
  }
}

FontWarmUp::~FontWarmUp() { Finish(); }

void FontWarmUp::Finish() {
  if (thread_.joinable()) thread_.join();
}

FontDatabaseWarmUp::FontDatabaseWarmUp() {
  try {
    thread_ = std::thread([] { (void)QFontDatabase::families(); });
  } catch (const std::system_error&) {
    // The first text measurement fills the database, as it always could.
  }
}

FontDatabaseWarmUp::~FontDatabaseWarmUp() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace tonplot
