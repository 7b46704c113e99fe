#pragma once

namespace tonplot {

// What the pointer under the cross-hair stands for on the four scales.
struct CursorReading {
  double frequency = 0.0;  // Hz
  double level = 0.0;      // dB
  double phase = 0.0;      // degrees
  double impedance = 0.0;  // ohm
};

// Pointer state shared by mouse editing and comment-label dragging (they never overlap).
struct PointerState {
  bool PointerDown = false;
  int LastPointerX = 0;
  int LastPointerY = 0;
  CursorReading LastReading;
};

}  // namespace tonplot
