#pragma once

#include <thread>

namespace tonplot {

// Reads the system's font configuration on a second thread while Qt connects to the display:
// the configuration's XML is most of what the first text measurement would otherwise wait for.
class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // Waits until the configuration is read; Qt's font database must not start on its own meanwhile,
  // or it would read the configuration a second time.
  void Finish();

 private:
  std::thread thread_;
};

}  // namespace tonplot
