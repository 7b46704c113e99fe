/*
 * Drives the settings dialog of a main window with simulated mouse clicks and checks the results
 * in the widgets, in the window's state and in single canvas pixels. The fixture shows the main
 * window first, because the dialog is opened through a button there. Tests that click inside the
 * dialog call showSetup() before anything else. Colour choices come from scripted answers in the
 * fixture's dialogs object, which also records the colour each request started from.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/main_window_fixture.h"
#include "ui/widgets/color_panel.h"
#include "ui/windows/tsetup.h"

namespace tonplot {
namespace {

using testing::MainWindowTest;

// The values serve as indexes for checkBox(), so their order must match the names array in the
// first test: DbLabel is 2, and checkBox(2) is named "dBLabel".
enum Box { HzLabel, HzScale, DbLabel, DbScale, PhaseLabel, PhaseScale, ZLabel, ZScale };

class SetupTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    main().show();
  }
  // The user works in the dialog shown by its button.
  void showSetup() {
    QTest::mouseClick(main().findChild<QPushButton*>(QStringLiteral("DiagramSetup")), Qt::LeftButton);
  }
  TSetup& setup() { return *main().setup(); }
  ColorPanel* colorPanel(int i) { return WindowTestAccess::colorPanel(setup(), i); }
  QCheckBox* box(Box b) { return setup().checkBox(b); }
  void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
  // A pixel above the plot where only the background lies.
  TColor backgroundPixel() { return canvas().Pixel(300, 15); }
};

TEST_F(SetupTest, StartsWithTheMainWindowsSwitchesAndColours) {
  EXPECT_EQ(setup().windowTitle(), QStringLiteral("Settings"));
  EXPECT_EQ(setup().size(), QSize(241, 273));
  EXPECT_FALSE(setup().isVisible());
  const bool checked[8] = {true, true, true, true, true, false, false, false};
  // Enabled and checked are separate: PhaseScale starts unchecked but enabled because PhaseLabel
  // is checked, while ZScale is disabled because ZLabel is unchecked.
  const bool enabled[8] = {true, true, true, true, true, true, true, false};
  const char* names[8] = {"HzLabel", "HzScale", "dBLabel", "dBScale", "PhaseLabel", "PhaseScale", "ZLabel", "ZScale"};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(setup().checkBox(i)->objectName(), QString::fromLatin1(names[i]));
    EXPECT_EQ(setup().checkBox(i)->isChecked(), checked[i]);
    EXPECT_EQ(setup().checkBox(i)->isEnabled(), enabled[i]);
  }
  EXPECT_TRUE(setup().findChild<QRadioButton*>(QStringLiteral("Pixel"))->isChecked());
  // TColor holds red in the lowest byte, so 0x0000FF is red, not blue.
  const TColor colours[5] = {0xFFFFFF, 0x808080, 0x000000, 0x0000FF, 0x800080};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(colorPanel(i)->color(), colours[i]) << i;
}

TEST_F(SetupTest, ALabelBoxEnablesItsScaleBoxWhichKeepsItsState) {
  showSetup();
  click(box(HzLabel));
  EXPECT_FALSE(box(HzLabel)->isChecked());
  EXPECT_FALSE(box(HzScale)->isEnabled());
  EXPECT_TRUE(box(HzScale)->isChecked());
  EXPECT_EQ(state().Switches.HzLabelOn, 0);
  // Disabling the scale box must leave its switch at 1, otherwise turning the label back on would
  // lose the user's choice.
  EXPECT_EQ(state().Switches.HzScaleOn, 1);

  click(box(HzLabel));
  EXPECT_TRUE(box(HzScale)->isEnabled());
  EXPECT_TRUE(box(HzScale)->isChecked());
  EXPECT_EQ(state().Switches.HzLabelOn, 1);
}

TEST_F(SetupTest, TheOhmLabelMovesThePlotBorderAtOnce) {
  showSetup();
  // The red pixel is a marker: a redraw paints over it, so finding it gone later proves that the
  // click redrew the plot.
  canvas().SetPixel(300, 15, clRed);
  click(box(ZLabel));
  EXPECT_TRUE(box(ZScale)->isEnabled());
  EXPECT_EQ(state().Switches.ZLabelOn, 1);
  EXPECT_EQ(state().Geometry.MarginLeft, 64);
  // The left border is now drawn at x = 64, the new margin, 30 pixels right of the 34 used without
  // the ohm label.
  EXPECT_EQ(canvas().Pixel(64, 100), state().Colors.DbGridColor);
  EXPECT_NE(backgroundPixel(), clRed);

  click(box(ZLabel));
  EXPECT_EQ(state().Geometry.MarginLeft, 34);
}

TEST_F(SetupTest, PhaseStyleRadioButtons) {
  showSetup();
  click(setup().findChild<QRadioButton*>(QStringLiteral("DotLine")));
  EXPECT_EQ(state().Switches.PhasePixels, 0);
  click(setup().findChild<QRadioButton*>(QStringLiteral("Pixel")));
  EXPECT_EQ(state().Switches.PhasePixels, 1);
}

TEST_F(SetupTest, TheColourDialogOpensOnTheLastChosenColourNotThePanels) {
  showSetup();
  const TColor yellow = 0x00FFFF, blue = 0xFF0000;
  // Answers are used up in order, one per click on a panel; nullopt stands for a cancelled dialog.
  dialogs.colorAnswers = {yellow, blue, std::nullopt};
  click(colorPanel(0));
  EXPECT_EQ(state().Colors.BackgroundColor, yellow);
  EXPECT_EQ(colorPanel(0)->color(), yellow);
  EXPECT_EQ(backgroundPixel(), yellow);

  click(colorPanel(2));
  EXPECT_EQ(state().Colors.TextLabelColor, blue);

  // A cancelled dialog changes nothing and does not redraw.
  canvas().SetPixel(300, 15, clRed);
  click(colorPanel(4));
  EXPECT_EQ(state().Colors.OhmGridColor, 0x800080u);
  EXPECT_EQ(backgroundPixel(), clRed);

  // The second request starts from yellow although panel 2 held black, and the third from blue
  // although panel 4 held 0x800080.
  EXPECT_EQ(dialogs.colorInitials, (std::vector<TColor>{clBlack, yellow, blue}));
}

TEST_F(SetupTest, DefaultRestoresTheColoursButNotTheSwitches) {
  showSetup();
  dialogs.colorAnswers = {0x00FFFF, 0x123456};
  click(colorPanel(0));
  click(colorPanel(3));
  // PhaseScale starts unchecked, so this click turns it on, away from its starting state.
  click(box(PhaseScale));
  click(setup().findChild<QRadioButton*>(QStringLiteral("DotLine")));

  click(setup().findChild<QPushButton*>(QStringLiteral("DefaultButton")));

  const DiagramColors& c = state().Colors;
  EXPECT_EQ(c.BackgroundColor, 0xFFFFFFu);
  EXPECT_EQ(c.DbGridColor, 0x808080u);
  EXPECT_EQ(c.TextLabelColor, 0x000000u);
  EXPECT_EQ(c.DegGridColor, 0x0000FFu);
  EXPECT_EQ(c.OhmGridColor, 0x800080u);
  EXPECT_EQ(colorPanel(3)->color(), 0x0000FFu);
  EXPECT_EQ(backgroundPixel(), clWhite);
  // Both changed switches survive the button: the scale stays on and PhasePixels stays 0.
  EXPECT_TRUE(box(PhaseScale)->isChecked());
  EXPECT_EQ(state().Switches.PhaseScaleOn, 1);
  EXPECT_EQ(state().Switches.PhasePixels, 0);
}

TEST_F(SetupTest, CloseAndTheTitleBarCloseOnlyHide) {
  showSetup();
  // Without this check the later test for a hidden dialog would also pass if the dialog had never
  // opened.
  ASSERT_TRUE(setup().isVisible());
  click(setup().findChild<QPushButton*>(QStringLiteral("Close")));
  EXPECT_FALSE(setup().isVisible());

  showSetup();
  ASSERT_TRUE(setup().isVisible());
  setup().close();
  EXPECT_FALSE(setup().isVisible());
  // Shown again, it holds what it held.
  box(DbScale)->click();
  // The box was toggled through click(), which needs no visible widget, so the change was made
  // while the dialog was hidden.
  showSetup();
  EXPECT_TRUE(setup().isVisible());
  EXPECT_FALSE(box(DbScale)->isChecked());
}

}  // namespace
}  // namespace tonplot
