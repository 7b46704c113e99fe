#pragma once

#include <optional>
#include <string>

#include "core/diagram/diagram_state.h"
#include "core/interaction/pointer_state.h"

namespace tonplot {

// The captions of the four read-out panels; an empty one is left as it stands.
struct CursorTexts {
  std::optional<std::string> Freq;
  std::optional<std::string> Mag;
  std::optional<std::string> Phase;
  std::optional<std::string> Imp;
};

// What one pointer position over the diagram image stands for.
struct CursorReadout {
  bool inside = false;
  // All four values, whichever label switches are on (meaningful only inside the plot).
  CursorReading reading;
  CursorTexts texts;
};

// The read-out at image pixel (X, Y): outside the plot the four idle texts; inside, the text of
// each quantity whose label switch is on.
CursorReadout ReadCursor(const PlotState& state, int X, int Y);

}  // namespace tonplot
