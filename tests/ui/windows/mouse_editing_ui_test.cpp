/*
 * Plays mouse strokes on the diagram image and checks the edited magnitudes, the red trail, the
 * messages and the redraws. The fixture loads a flat response into slot 0, opens its settings
 * window and ticks the magnitude edit box, so a test body starts in edit mode 1. Events then go to
 * the image, and the results are read from the canvas, the state and the recorded dialogs.
 */
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QTest>

#include "core/diagram/axis_mapping.h"
#include "core/interaction/manual_editing.h"
#include "core/response/frequency_grid.h"
#include "support/settings_window_fixture.h"
#include "ui/windows/diagram_view.h"
#include "ui/windows/tsetup.h"

namespace tonplot {
namespace {

class MouseEditing : public testing::SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    // Both points are at -10 dB and span 5 Hz to 50 kHz, so any magnitude other than -10 later on
    // must come from a stroke.
    LoadText(0, "flat.frd", "Freq dB Phase\n5 -10 0\n50000 -10 0\n");
    OpenSettings(0);
    control<QCheckBox>("CheckEditMag")->click();
    ASSERT_EQ(state().EditMode, 1);
  }
  int GridIndexAt(int x) { return static_cast<int>(GridIndexOf(XToFrequency(state(), x), state().GridRatio)); }
};

TEST_F(MouseEditing, AStrokeDrawsARedTrailAndWritesThePointerLevels) {
  const int y = 120;
  const double level = YToDb(state(), y);
  QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(200, y));
  QTest::mouseMove(image(), QPoint(300, y));
  EXPECT_EQ(canvas().Pixel(250, y), clRed) << "the trail is drawn while the button is held";
  // Column 250 lies between the press at 200 and the only move, to 300, so the stroke has to fill
  // the grid points it jumps over.
  EXPECT_EQ(state().Slots[0].Magnitudes[static_cast<std::size_t>(GridIndexAt(250))], level);

  QTest::mouseRelease(image(), Qt::LeftButton, {}, QPoint(300, y));
  EXPECT_FALSE(state().Pointer.PointerDown);
  EXPECT_NE(canvas().Pixel(250, y), clRed) << "the redraw removes the trail";
  EXPECT_EQ(canvas().Pixel(250, y), state().Slots[0].MagColor) << "the edited curve lies under the stroke";
  EXPECT_EQ(state().Slots[0].Magnitudes[static_cast<std::size_t>(GridIndexAt(150))], -10.0);
}

TEST_F(MouseEditing, APressOnThePlotBorderStartsNoStroke) {
  const int left = state().Geometry.MarginLeft;
  QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(left, 120));
  QTest::mouseMove(image(), QPoint(300, 120));
  QTest::mouseRelease(image(), Qt::LeftButton, {}, QPoint(300, 120));
  for (double v : state().Slots[0].Magnitudes) ASSERT_EQ(v, -10.0);
}

TEST_F(MouseEditing, WithTheDbLabelsOffEachMoveNamesTheSwitchAndChangesNothing) {
  dBLabelBox()->setChecked(false);
  ASSERT_EQ(state().Switches.DbLabelOn, 0);
  main().Draw_Box();
  QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(200, 120));
  QTest::mouseMove(image(), QPoint(250, 120));
  // The trail is drawn even though the levels stay untouched.
  EXPECT_EQ(canvas().Pixel(225, 120), clRed);
  QTest::mouseMove(image(), QPoint(300, 120));
  QTest::mouseRelease(image(), Qt::LeftButton, {}, QPoint(300, 120));
  EXPECT_EQ(dialogs.messages, (std::vector<QString>{"Check db Label", "Check db Label"}));
  for (double v : state().Slots[0].Magnitudes) ASSERT_EQ(v, -10.0);
}

TEST_F(MouseEditing, AMoveWithoutTheButtonEndsAStrokeWhoseReleaseTheMessageBoxTook) {
  dBLabelBox()->setChecked(false);
  QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(200, 120));
  QTest::mouseMove(image(), QPoint(250, 120));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // The release reached the message box, not the image.
  QTest::mouseRelease(clientArea(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(state().Pointer.PointerDown);

  // Built by hand so that the event states that no button is held; this is what ends the stroke
  // still marked as down.
  QMouseEvent move(QEvent::MouseMove, QPointF(300, 120), image()->mapToGlobal(QPointF(300, 120)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(image(), &move);
  EXPECT_FALSE(state().Pointer.PointerDown);
  EXPECT_EQ(dialogs.messages.size(), 1u) << "no further message";
  EXPECT_NE(canvas().Pixel(225, 120), clRed) << "the redraw removed the trail";
}

}  // namespace
}  // namespace tonplot
