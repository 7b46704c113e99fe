#pragma once

#include "core/interaction/slot_actions.h"
#include "core/interaction/tonplot_state.h"

namespace tonplot {

// The main window as the secondary windows see it: the model it owns and the ways it shows that
// model, so those windows need nothing of the main window's class.
class StateDisplay {
 public:
  virtual TonplotState& state() = 0;
  // Repaints the whole diagram from the state and shows it.
  virtual void Draw_Box() = 0;
  // Shows the slot's comment label as the model holds it.
  virtual void showCommentLabel(int slot) = 0;
  // After a new caption or colour: pulls the slot's label back inside the image, then shows it.
  virtual void fitCommentLabel(int slot) = 0;
  // Shows what an action on `slot` asks for (indicator, label, setup box, redraw, message).
  virtual void showAction(int slot, const ActionShown& shown) = 0;

 protected:
  ~StateDisplay() = default;
};

}  // namespace tonplot
