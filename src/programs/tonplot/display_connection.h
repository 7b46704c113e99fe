#pragma once

#include <QString>
#include <QtGlobal>

namespace tonplot {

inline constexpr const char* kNoDisplayMessage =
    "tonplot: cannot open a display; set DISPLAY, or use tonplot-render for pictures without one";

// Held while the application object connects to the window system. Qt ends a failed connection
// with a fatal message and an abort; this guard prints kNoDisplayMessage instead and ends the
// program with status 1. Qt's other messages meanwhile are held back and passed on at Connected(),
// so a failed start prints that one line only.
class DisplayConnectionGuard {
 public:
  DisplayConnectionGuard();
  ~DisplayConnectionGuard();
  DisplayConnectionGuard(const DisplayConnectionGuard&) = delete;
  DisplayConnectionGuard& operator=(const DisplayConnectionGuard&) = delete;

  // The connection stands: the previous message handler is back and receives what was held.
  void Connected();

 private:
  QtMessageHandler previous_;
  bool connected_ = false;
};

}  // namespace tonplot
