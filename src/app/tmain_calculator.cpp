// The calculator's twelve panels and its "=" button.
#include <QPushButton>

#include "app/tmain.h"
#include "interaction/calculator_action.h"
#include "rangecalc/calculator.h"
#include "widgets/color_panel.h"

namespace tonplot {

void TMain::ConnectCalculator() {
  // Each connection captures its own copy of i, so a panel keeps its index after the loop has
  // ended.
  for (int i = 0; i < 12; ++i)
    connect(m_calcPanels[static_cast<std::size_t>(i)], &ColorPanel::clicked, this, [this, i] { PanelClick(i); });
  connect(m_calcEquals, &QPushButton::clicked, this, &TMain::Button3Click);
}

// All twelve panels are recoloured, not just the clicked one, so the display still matches when a
// click changes other flags.
void TMain::PanelClick(int index) {
  CalcPanelClick(m_state.Calc.PanelLit, m_state.Calc, index);
  showCalcPanels();
}

void TMain::showCalcPanels() {
  for (int i = 0; i < 12; ++i) {
    ColorPanel* panel = m_calcPanels[static_cast<std::size_t>(i)];
    if (m_state.Calc.PanelLit[static_cast<std::size_t>(i)]) panel->setColor(clLime);
    else panel->setButtonFace();
  }
}

// Shown through showAction like a file load, with ResultSlot as the slot.
void TMain::Button3Click() { showAction(ResultSlot, CalculatorEquals(m_state)); }

}  // namespace tonplot
