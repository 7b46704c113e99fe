/*
 * Drives the calculator panels through mouse clicks and checks what the equals button does with
 * the selection. A test loads a real response into a slot, lights a first operand, an operator and
 * a second operand, then presses equals. The outcome is read from the shared state, the widgets
 * and the recorded dialog messages: either one message and an untouched result slot, or a filled
 * result slot with its label and indicator.
 */
#include <cmath>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/settings_window_fixture.h"
#include "ui/widgets/color_panel.h"
#include "ui/windows/tsetup.h"

namespace tonplot {
namespace {

class Calculator : public testing::SettingsWindowTest {
 protected:
  // Panels count from 1 here but from 0 in calcPanel, so Click(9) presses calcPanel(8).
  void Click(int panel) { QTest::mouseClick(calcPanel(panel - 1), Qt::LeftButton); }
  bool Lit(int panel) { return calcPanel(panel - 1)->color() == clLime; }
  void Equals() { child<QPushButton>("Button3")->click(); }
};

TEST_F(Calculator, PanelsLightOnePerRowAndASecondClickSwitchesOff) {
  Click(2);
  Click(6);
  EXPECT_TRUE(Lit(2));
  EXPECT_TRUE(Lit(6));
  Click(3);
  EXPECT_FALSE(Lit(2));
  EXPECT_TRUE(Lit(3));
  EXPECT_TRUE(Lit(6)) << "rows do not affect each other";
  Click(3);
  EXPECT_FALSE(Lit(3));
}

// A first operand without data is reported before a missing second operand: {3} alone names slot
// 3.
TEST_F(Calculator, EqualsNamesTheFirstMissingPieceInOrder) {
  LoadReal(0, "F144OB.frd");
  struct Case {
    std::vector<int> panels;
    const char* message;
  };
  const Case cases[] = {
      {{}, "Select the First Operand"},   {{1}, "Select the Second Operand"},        {{1, 9}, "Select the Operator"},
      {{3}, "Data in slot 3 not loaded"}, {{2, 11, 5}, "Data in slot 2 not loaded"},
  };
  for (const Case& c : cases) {
    // Clicks toggle, so a panel still lit from the previous case would go dark: {1} followed by
    // {1, 9} would lose panel 1.
    state().Calc.PanelLit = {};
    main().showCalcPanels();
    for (int p : c.panels) Click(p);
    dialogs.messages.clear();
    Equals();
    ASSERT_EQ(dialogs.messages.size(), 1u) << c.message;
    EXPECT_EQ(dialogs.messages[0], c.message);
    EXPECT_EQ(state().Slots[ResultSlot].Loaded, 0) << c.message;
    EXPECT_TRUE(commentLabel(ResultSlot)->isHidden()) << c.message;
  }
}

TEST_F(Calculator, SlotOnePlusSlotOneRaisesTheLevelBySixDecibels) {
  LoadReal(0, "F144OB.frd");
  // Switched off first, so that the checked box below can only come from the computation.
  dBLabelBox()->setChecked(false);
  Click(1);
  Click(5);
  Click(9);
  Equals();
  EXPECT_TRUE(dialogs.messages.empty());
  const ResponseSlot& a = state().Slots[0];
  const ResponseSlot& r = state().Slots[ResultSlot];
  ASSERT_EQ(r.Loaded, 1);
  // Adding a response to itself doubles the amplitude, 20·log10(2) ≈ 6.02 dB, and leaves the phase
  // alone.
  for (int k : {0, 151, 500, 899, 999}) {
    EXPECT_NEAR(r.Magnitudes[static_cast<std::size_t>(k)],
                a.Magnitudes[static_cast<std::size_t>(k)] + 20 * std::log10(2.0), 1e-9)
        << k;
    // The remainder folds whole turns away, so phases of 180 and -180 count as equal.
    EXPECT_NEAR(std::remainder(r.Phases[static_cast<std::size_t>(k)] - a.Phases[static_cast<std::size_t>(k)], 360.0),
                0.0, 1e-9)
        << k;
  }
  QLabel* label = commentLabel(ResultSlot);
  EXPECT_FALSE(label->isHidden());
  EXPECT_EQ(label->text(), "F144OB.frd + F144OB.frd");
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(indicatorColor(ResultSlot), clLime);
  EXPECT_TRUE(dBLabelBox()->isChecked());
  EXPECT_EQ(state().Switches.DbLabelOn, 1);
  EXPECT_TRUE(Lit(1) && Lit(5) && Lit(9)) << "the selection survives the computation";

  OpenSettings(ResultSlot);
  EXPECT_TRUE(settings().isVisible());
  EXPECT_EQ(control<QLineEdit>("EditFmin")->text(), "5");
  EXPECT_EQ(control<QLineEdit>("EditFmax")->text(), "50000");
}

}  // namespace
}  // namespace tonplot
