#pragma once

#include <string>

#include "response/tonplot_state.h"
#include "diagram/diagram_canvas.h"
#include "render/render_options.h"

namespace tonplot {

// The main window's state driven by command-line actions instead of controls.
class RenderSession {
 public:
  // Applies one action as the matching control would; false with the message box text in
  // `message` when the program would refuse it.
  bool Apply(const RenderAction& action, std::string& message);

  // The full redraw onto `canvas`, with the visible labels painted when --paint-labels was given.
  void Draw(DiagramCanvas& canvas);

  TonplotState& State() { return state_; }

 private:
  bool Load(const RenderAction& a, std::string& message);
  bool Calc(const RenderAction& a, std::string& message);
  bool Limits(const RenderAction& a, std::string& message);
  bool View(const RenderAction& a, std::string& message);
  void SetColor(const RenderAction& a);

  TonplotState state_;
  bool paintLabels_ = false;
};

}  // namespace tonplot
