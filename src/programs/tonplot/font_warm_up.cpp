/*
 * Runs one start-up task on its own thread and joins it in Finish(), which the destructor calls
 * too.
 */
#include "programs/tonplot/font_warm_up.h"

#include <system_error>

#include <fontconfig/fontconfig.h>
#include <QFontDatabase>
#include <QStringList>

namespace tonplot {

WarmUpThread::WarmUpThread(void (*work)()) {
  try {
    thread_ = std::thread(work);
  } catch (const std::system_error&) {
    // Left to whatever needs it first.
  }
}

WarmUpThread::~WarmUpThread() { Finish(); }

void WarmUpThread::Finish() {
  // A thread that never started or was already joined is not joinable, so Finish() may be called
  // repeatedly.
  if (thread_.joinable()) thread_.join();
}

WarmUpThread StartFontConfigWarmUp() {
  return WarmUpThread([] { (void)FcInit(); });
}

WarmUpThread StartFontDatabaseWarmUp() {
  return WarmUpThread([] { (void)QFontDatabase::families(); });
}

}  // namespace tonplot
