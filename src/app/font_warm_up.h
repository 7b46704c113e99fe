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

// Fills Qt's font database on a second thread, from the configuration read above, while the
// windows are being built; the first text they measure waits for it only if it is not done yet.
// Qt's font database may be used from any thread but needs the application object, so this is
// made after that and ends before it.
class FontDatabaseWarmUp {
 public:
  FontDatabaseWarmUp();
  ~FontDatabaseWarmUp();
  FontDatabaseWarmUp(const FontDatabaseWarmUp&) = delete;
  FontDatabaseWarmUp& operator=(const FontDatabaseWarmUp&) = delete;

 private:
  std::thread thread_;
};

}  // namespace tonplot
