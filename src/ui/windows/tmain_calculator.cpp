// The calculator's twelve panels and its "=" button.
#include <QPushButton>

#include "core/interaction/calculator_action.h"
#include "core/rangecalc/calculator.h"
#include "ui/widgets/color_panel.h"
#include "ui/windows/tmain.h"

namespace tonplot {

// A panel click changes the selection in state_.Calc and recolours the panels from it, while "="
// passes the whole state to CalculatorEquals and shows the outcome on the result slot.
void TMain::ConnectCalculator() {
  for (int i = 0; i < 12; ++i)
    connect(calcPanels_[static_cast<std::size_t>(i)], &ColorPanel::clicked, this, [this, i] { PanelClick(i); });
  connect(calcEquals_, &QPushButton::clicked, this, &TMain::Button3Click);
}

void TMain::PanelClick(int index) {
  CalcPanelClick(state_.Calc.PanelLit, state_.Calc, index);
  // Every panel is recoloured from PanelLit, so a change to panels other than the clicked one
  // would show too.
  showCalcPanels();
}

void TMain::showCalcPanels() {
  for (int i = 0; i < 12; ++i) {
    ColorPanel* panel = calcPanels_[static_cast<std::size_t>(i)];
    if (state_.Calc.PanelLit[static_cast<std::size_t>(i)]) panel->setColor(clLime);
    else panel->setButtonFace();
  }
}

void TMain::Button3Click() { showAction(ResultSlot, CalculatorEquals(state_)); }

}  // namespace tonplot
