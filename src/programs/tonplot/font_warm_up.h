#pragma once

#include <thread>

namespace tonplot {

// One piece of start-up work on a second thread; Finish() or the end of the object waits for it.
// Where no second thread can be had, the work is left to whatever needs it first, as it always could be.
class WarmUpThread {
 public:
  explicit WarmUpThread(void (*work)());
  ~WarmUpThread();
  WarmUpThread(const WarmUpThread&) = delete;
  WarmUpThread& operator=(const WarmUpThread&) = delete;

  void Finish();

 private:
  std::thread thread_;
};

// Reads the system's font configuration while Qt connects to the display: the configuration's XML
// is most of what the first text measurement would otherwise wait for. Finish it before the first
// window is built, or Qt's font database would read the configuration a second time.
WarmUpThread StartFontConfigWarmUp();

// Fills Qt's font database from that configuration while the windows are being built; the first
// text they measure waits for it only if it is not done yet. Qt's font database may be used from
// any thread but needs the application object, so start this after that and end it before.
WarmUpThread StartFontDatabaseWarmUp();

}  // namespace tonplot
