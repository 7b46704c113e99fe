#pragma once

#include <string>

#include "core/diagram/diagram_canvas.h"
#include "core/interaction/tonplot_state.h"
#include "programs/tonplot-render/render_options.h"

namespace tonplot {

// The main window's state driven by command-line actions instead of controls.
class RenderSession {
 public:
  // Applies one action as the matching control would; false with the message box text in
  // `message` when the program would refuse it.
  bool Apply(const RenderAction& action, std::string& message);
  bool Apply(const LoadAction& a, std::string& message);
  bool Apply(const CalcAction& a, std::string& message);
  bool Apply(const SmoothAction& a, std::string& message);
  bool Apply(const OffsetAction& a, std::string& message);
  bool Apply(const LimitsAction& a, std::string& message);
  bool Apply(const ViewAction& a, std::string& message);
  bool Apply(const RangeFieldAction& a, std::string& message);
  bool Apply(const SwitchAction& a, std::string& message);
  bool Apply(const PhaseAction& a, std::string& message);
  bool Apply(const DiagramColorAction& a, std::string& message);
  bool Apply(const CurveColorAction& a, std::string& message);
  bool Apply(const LegendAction& a, std::string& message);
  bool Apply(const LegendPosAction& a, std::string& message);
  bool Apply(const PaintLabelsAction& a, std::string& message);
  bool Apply(const SaveAction& a, std::string& message);
  bool Apply(const MinPhaseAction& a, std::string& message);
  bool Apply(const DelayAction& a, std::string& message);
  bool Apply(const InvertAction& a, std::string& message);

  // The full redraw onto `canvas`, with the visible labels painted when --paint-labels was given.
  void Draw(DiagramCanvas& canvas);

  TonplotState& State() { return state_; }

  // What the imports said of the columns they left out, one line each; empty when nothing.
  const std::string& Warnings() const { return warnings_; }

 private:
  ResponseSlot& SlotOf(int index) { return state_.Slots[static_cast<std::size_t>(index)]; }
  CommentLabel& LabelOf(int index) { return state_.Labels[static_cast<std::size_t>(index)]; }

  TonplotState state_;
  std::string warnings_;
  bool paintLabels_ = false;
};

}  // namespace tonplot
