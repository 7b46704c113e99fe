#pragma once

#include "core/interaction/slot_actions.h"
#include "core/interaction/tonplot_state.h"

namespace tonplot {

// The "=" button with its follow-ups, from the lit panels in `state.Calc`: on success the result
// slot's label names the operation of the operands' captions and the dB label switch goes on; a
// failed allocation that emptied an earlier result hides its label and asks for a redraw.
ActionShown CalculatorEquals(TonplotState& state);

}  // namespace tonplot
