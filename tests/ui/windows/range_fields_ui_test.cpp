/*
 * Types into the four range fields of the main window and checks when a text is applied, refused
 * or left alone. A text is committed by Return, Enter or a focus-out event, while the arrow keys
 * change only what the field shows. A red pixel set on the canvas beforehand tells whether a
 * redraw took place, and the state and the recorded messages give the rest of the result.
 */
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include "core/diagram/axis_mapping.h"
#include "support/main_window_fixture.h"

namespace tonplot {
namespace {

using testing::MainWindowTest;

class RangeFieldsTest : public MainWindowTest {
 protected:
  QLineEdit* edit(int i) { return rangeEdit(i); }

  // Types a new text into a field as a user would, without leaving it.
  void type(QLineEdit* e, const QString& text) {
    e->selectAll();
    QTest::keyClicks(e, text);
  }
  // Sends the focus-out event straight to the field, so the test picks the reason and does not
  // depend on which widget really has the focus.
  void leave(QLineEdit* e, Qt::FocusReason reason = Qt::TabFocusReason) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(e, &out);
  }
  // A mark on the diagram that only a redraw removes.
  void mark() { canvas().SetPixel(300, 100, clRed); }
  bool redrawn() { return canvas().Pixel(300, 100) != clRed; }
};

// A typed text, what the field shows once it is accepted, and the value then in force.
struct AcceptCase {
  int field;
  const char* typed;
  const char* shown;
  // A pointer to member lets one loop check a different state value for each row.
  double TonplotState::*value;
  double expected;
};

// The rows share one window and build on each other: 1000.4 is a valid maximum because the minimum
// is 150 by then, and the last check relies on that 150. The fraction is treated differently by
// field: 40.6 dB is shown as 41 but kept as 40.6, while 1000.4 Hz becomes 1000 in both places.
TEST_F(RangeFieldsTest, AnAcceptedValueIsAppliedRewrittenAndDrawn) {
  const AcceptCase cases[] = {
      {0, "100", "100", &TonplotState::ViewFreqMin, 100.0},
      {0, "150abc", "150", &TonplotState::ViewFreqMin, 150.0},
      {1, "50000", "50000", &TonplotState::ViewFreqMax, 50000.0},
      {1, "1000.4", "1000", &TonplotState::ViewFreqMax, 1000.0},
      {2, "40.6", "41", &TonplotState::DbRange, 40.6},
      {3, "300", "300", &TonplotState::ZMax, 300.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    mark();
    type(edit(c.field), QString::fromLatin1(c.typed));
    leave(edit(c.field));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(edit(c.field)->text(), QString::fromLatin1(c.shown));
    EXPECT_DOUBLE_EQ(state().*c.value, c.expected);
    EXPECT_TRUE(redrawn());
  }
  // The frequency axis follows the applied range.
  EXPECT_DOUBLE_EQ(FrequencyToX(state(), 150.0), state().Geometry.MarginLeft);
}

// The frequency limits are tested against the starting view of 20 to 20000 Hz, so a minimum of
// 20000 and a maximum of 20 are refused for being equal to the other end. A text without a number
// gets the same message as a number out of range.
TEST_F(RangeFieldsTest, ARejectedValueKeepsItsTextAndTheValueInForce) {
  const struct {
    int field;
    const char* typed;
    const char* message;
  } cases[] = {
      {0, "3", "Out of Range: 5Hz - Fmax"},      {0, "20000", "Out of Range: 5Hz - Fmax"},
      {1, "20", "Out of Range: Fmin - 50kHz"},   {1, "50001", "Out of Range: Fmin - 50kHz"},
      {2, "0.5", "Out of Range: 1dB - 100dB"},   {2, "abc", "Out of Range: 1dB - 100dB"},
      {3, "301", "Out of Range: 1Ohm - 300Ohm"},
  };
  const TonplotState before = state();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    dialogs.messages.clear();
    mark();
    type(edit(c.field), QString::fromLatin1(c.typed));
    QTest::keyClick(edit(c.field), Qt::Key_Return);
    EXPECT_EQ(dialogs.messages, std::vector<QString>{QString::fromLatin1(c.message)});
    EXPECT_EQ(edit(c.field)->text(), QString::fromLatin1(c.typed));
    EXPECT_FALSE(redrawn());
  }
  EXPECT_EQ(state().ViewFreqMin, before.ViewFreqMin);
  EXPECT_EQ(state().ViewFreqMax, before.ViewFreqMax);
  EXPECT_EQ(state().DbRange, before.DbRange);
  EXPECT_EQ(state().ZMax, before.ZMax);
}

// The same text can step differently in the two frequency fields: Down turns 150 into 90 in the
// first and into 140 in the second. At a limit the text stays, as with 5, 50000, 1 and 300. For
// the eleven-character rule, -9e9 steps to -8999999999, which is exactly eleven characters, but
// -9e10 would need twelve for -89999999999 and is left as it was.
TEST_F(RangeFieldsTest, ArrowKeysStepOnlyTheText) {
  const struct {
    int field;
    const char* start;
    Qt::Key key;
    const char* shown;
  } cases[] = {
      {0, "20", Qt::Key_Up, "30"},
      {0, "20", Qt::Key_Down, "10"},
      {0, "150", Qt::Key_Down, "90"},
      {0, "5", Qt::Key_Down, "5"},
      {1, "20000", Qt::Key_Up, "30000"},
      {1, "150", Qt::Key_Down, "140"},
      {1, "50000", Qt::Key_Up, "50000"},
      {2, "40", Qt::Key_Up, "41"},
      {2, "1", Qt::Key_Down, "1"},
      {3, "300", Qt::Key_Up, "300"},
      {3, "40", Qt::Key_Down, "39"},
      // The arrows print up to eleven characters into the four-character fields, and a longer
      // step is not cut to a different number.
      {3, "1e5", Qt::Key_Down, "99999"},
      {2, "-1e5", Qt::Key_Up, "-99999"},
      {2, "-9e9", Qt::Key_Up, "-8999999999"},
      {2, "-9e10", Qt::Key_Up, "-9e10"},
      {3, "1e99", Qt::Key_Down, "1e99"},
      // Nor is a frequency step that would print a hundred digits.
      {0, "1e99", Qt::Key_Down, "1e99"},
      {1, "1e99", Qt::Key_Down, "1e99"},
  };
  const TonplotState before = state();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Edit" << c.field + 1 << " " << c.start);
    edit(c.field)->setText(QString::fromLatin1(c.start));
    mark();
    QTest::keyClick(edit(c.field), c.key);
    EXPECT_EQ(edit(c.field)->text(), QString::fromLatin1(c.shown));
    EXPECT_FALSE(redrawn());
  }
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(state().ViewFreqMin, before.ViewFreqMin);
  EXPECT_EQ(state().ViewFreqMax, before.ViewFreqMax);
  EXPECT_EQ(state().DbRange, before.DbRange);
  EXPECT_EQ(state().ZMax, before.ZMax);
}

// The rejected 3 is reported once by Enter and again on leaving, hence two messages. An accepted
// text must not be read again on leaving: the field shows 41 for 40.6, and a second reading would
// turn the range into 41.
TEST_F(RangeFieldsTest, LeavingAfterEnterKeepsTheAcceptedFractionButRepeatsARejection) {
  type(edit(0), QStringLiteral("3"));
  QTest::keyClick(edit(0), Qt::Key_Enter);
  leave(edit(0));
  EXPECT_EQ(dialogs.messages.size(), 2u);
  dialogs.messages.clear();

  const AcceptCase cases[] = {
      {2, "40.6", "41", &TonplotState::DbRange, 40.6},
      {3, "12.4", "12", &TonplotState::ZMax, 12.4},
      {1, "1000.4", "1000", &TonplotState::ViewFreqMax, 1000.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    type(edit(c.field), QString::fromLatin1(c.typed));
    QTest::keyClick(edit(c.field), Qt::Key_Return);
    ASSERT_EQ(edit(c.field)->text(), QString::fromLatin1(c.shown));
    mark();
    leave(edit(c.field));
    EXPECT_DOUBLE_EQ(state().*c.value, c.expected);
    EXPECT_FALSE(redrawn());
  }
  EXPECT_TRUE(dialogs.messages.empty());
}

// Otherwise the message box reporting a bad value would itself take the focus and cause the next
// report. The text stays pending until the focus moves for another reason, here a mouse click
// elsewhere.
TEST_F(RangeFieldsTest, FocusTakenByAMessageBoxOrMenuIsNotLeavingTheField) {
  type(edit(0), QStringLiteral("3"));
  leave(edit(0), Qt::ActiveWindowFocusReason);
  leave(edit(0), Qt::PopupFocusReason);
  EXPECT_TRUE(dialogs.messages.empty());
  leave(edit(0), Qt::MouseFocusReason);
  EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(RangeFieldsTest, TheSmallFieldsHoldFourCharacters) {
  type(edit(3), QStringLiteral("123456"));
  EXPECT_EQ(edit(3)->text(), QStringLiteral("1234"));
  // A longer text the arrows printed can be shortened, but not lengthened by typing.
  edit(2)->setText(QStringLiteral("-1e5"));
  QTest::keyClick(edit(2), Qt::Key_Up);
  ASSERT_EQ(edit(2)->text(), QStringLiteral("-99999"));
  // The cursor goes to the end first, so the 1 would be appended if the field took it, and
  // Backspace removes the last digit.
  QTest::keyClick(edit(2), Qt::Key_End);
  QTest::keyClick(edit(2), Qt::Key_1);
  EXPECT_EQ(edit(2)->text(), QStringLiteral("-99999"));
  QTest::keyClick(edit(2), Qt::Key_Backspace);
  EXPECT_EQ(edit(2)->text(), QStringLiteral("-9999"));
}

}  // namespace
}  // namespace tonplot
