/*
 * Runs the calculator on the lit panels and turns its outcome into what the window must show: a
 * refusal, an emptied result slot, or a fresh result with its caption.
 */
#include "core/interaction/calculator_action.h"

#include "core/rangecalc/calculator.h"

namespace tonplot {

ActionShown CalculatorEquals(TonplotState& state) {
  ResponseSlot& result = state.Slots[ResultSlot];
  CommentLabel& label = state.Labels[ResultSlot];
  // Read before the run, since RunCalculator may clear Loaded; only comparing before with after
  // tells an emptied slot from a plain refusal.
  const bool hadResult = result.Loaded;
  const CalcOutcome outcome = RunCalculator(state, state.Calc, state.Calc.PanelLit);
  if (!outcome.ok) {
    // Only a failed allocation empties a result that was there.
    if (hadResult && !result.Loaded) {
      label.Visible = false;
      return SlotEmptied(outcome.message);
    }
    return ActionRefused(outcome.message);
  }
  const CalculatorSelection& sel = state.Calc;
  // A successful run leaves both operands in 0..3, so neither cast can see -1.
  label.Caption =
      ResultLabelText(state.Labels[static_cast<std::size_t>(sel.CalcFirstOperand)].Caption,
                      state.Labels[static_cast<std::size_t>(sel.CalcSecondOperand)].Caption, sel.CalcOperator);
  label.Visible = true;
  state.Switches.DbLabelOn = true;
  ActionShown shown;
  shown.indicator = clLime;
  shown.labelChanged = true;
  shown.captionChanged = true;
  shown.tickSwitch = kDbLabelSwitch;
  shown.redraw = true;
  return shown;
}

}  // namespace tonplot
