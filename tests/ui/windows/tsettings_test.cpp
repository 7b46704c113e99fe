/*
 * Drives the settings window through clicks, key presses, focus changes and emitted signals, and
 * checks what each does to the response slot behind it. A typical test loads a response into a
 * slot, opens the window for it, acts on a control, and reads the result from the slot, the legend
 * label, the diagram's pixels or a saved file. Loading comes before opening, because a slot
 * without a response does not bring up a hidden window. Modal dialogs are replaced by the
 * fixture's `dialogs` object: a test queues the answers before the click that asks for them, and
 * reads the messages and requests recorded there afterwards.
 */
#include "ui/windows/tsettings.h"

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/diagram/axis_mapping.h"
#include "support/file_fixtures.h"
#include "support/settings_window_fixture.h"
#include "ui/widgets/color_panel.h"
#include "ui/windows/tsetup.h"

namespace tonplot {
namespace {

// The accessors find a control by its name, and the tables in the tests below pass the same names
// to control() directly. Renaming a control in the window therefore means changing both places.
class SettingsWindow : public testing::SettingsWindowTest {
 protected:
  QLineEdit* fmin() { return control<QLineEdit>("EditFmin"); }
  QLineEdit* fmax() { return control<QLineEdit>("EditFmax"); }
  QLineEdit* offset() { return control<QLineEdit>("Offset"); }
  QComboBox* smoon() { return control<QComboBox>("Smoon"); }
  QCheckBox* checkMag() { return control<QCheckBox>("CheckMag"); }
  QCheckBox* checkPhase() { return control<QCheckBox>("CheckPhase"); }
  QCheckBox* checkLegend() { return control<QCheckBox>("CheckLegend"); }
  QCheckBox* editMag() { return control<QCheckBox>("CheckEditMag"); }
  QCheckBox* editPhase() { return control<QCheckBox>("CheckEditPhase"); }
  QLineEdit* legend() { return control<QLineEdit>("Legend"); }
  ColorPanel* panel1() { return control<ColorPanel>("Panel1"); }
  ColorPanel* panel2() { return control<ColorPanel>("Panel2"); }
  void LoadFrd(int i) { LoadReal(i, "F144OB.frd"); }
  // A path in a folder of its own, so that nothing else the program writes lands beside it.
  std::string file(const char* name) {
    // Only "out" itself is created, and repeated calls are harmless because mkpath succeeds on an
    // existing folder. A name with subfolders, such as "no/such/folder.txt", still points into a
    // missing folder, which the save failure test relies on.
    QDir().mkpath(path("out"));
    // encodeName gives the bytes in the encoding Qt uses for file names, so the std::string can go
    // to plain byte-based file functions.
    return QFile::encodeName(path("out/") + QString::fromUtf8(name)).toStdString();
  }
};

TEST_F(SettingsWindow, StartsHiddenWithItsControlsInPlace) {
  EXPECT_FALSE(settings().isVisible());
  EXPECT_EQ(settings().windowTitle(), "Settings");
  EXPECT_EQ(settings().size(), QSize(282, 297));
  EXPECT_TRUE(settings().windowFlags() & Qt::WindowStaysOnTopHint);
  // Index -1 is Qt's "nothing selected": the box has its seven entries from the start, but none is
  // current until the window is filled for a slot.
  EXPECT_EQ(smoon()->currentIndex(), -1);
  // Position matters as much as text, since a slot stores its smoothing as an index into this
  // list: 0 is "none", 1 is "1/24th" and 6 is "1 oct.". The texts are compared exactly, including
  // the trailing space in "1/2 ".
  const QStringList items = {"none", "1/24th", "1/12th", "1/6th", "1/3rd", "1/2 ", "1 oct."};
  ASSERT_EQ(smoon()->count(), items.size());
  for (int i = 0; i < items.size(); ++i) EXPECT_EQ(smoon()->itemText(i), items[i]);
  EXPECT_EQ(legend()->text(), QString(26, QLatin1Char('*')));
  EXPECT_EQ(control<QWidget>("EditBox")->property("title").toString(), "Manual Edit Responce");
  struct Place {
    const char* name;
    QRect geometry;
  };
  // QWidget::geometry() is relative to the parent widget, so controls nested in a box are listed
  // with coordinates inside that box, not inside the window.
  const Place places[] = {{"RangeBox", {8, 8, 129, 185}},     {"ColorBox", {144, 8, 129, 73}},
                          {"EditBox", {144, 88, 129, 105}},   {"ShowBox", {8, 200, 105, 89}},
                          {"LegendBox", {120, 200, 153, 57}}, {"Button1", {152, 264, 89, 25}},
                          {"EditFmin", {56, 24, 41, 17}},     {"SaveButton", {96, 72, 25, 25}},
                          {"ClearButton", {24, 152, 81, 25}}, {"Smoon", {56, 120, 57, 21}}};
  for (const Place& p : places) EXPECT_EQ(control<QWidget>(p.name)->geometry(), p.geometry) << p.name;
}

TEST_F(SettingsWindow, SettingsButtonFillsTheWindowAndShowsItForALoadedSlot) {
  LoadFrd(1);
  // These values are written straight into the slot before the window opens, so finding them in
  // the controls shows that opening copies the slot's state into the window.
  slot(1).OffsetDb = 2.5;
  slot(1).SmoothingIndex = 3;
  OpenSettings(1);
  EXPECT_TRUE(settings().isVisible());
  EXPECT_EQ(state().SettingsSlot, 1);
  EXPECT_EQ(fmin()->text(), "20");
  EXPECT_EQ(fmax()->text(), "20000");
  EXPECT_EQ(offset()->text(), "2.5");
  EXPECT_TRUE(offset()->isEnabled());
  EXPECT_TRUE(checkMag()->isChecked());
  EXPECT_TRUE(checkLegend()->isChecked());
  EXPECT_EQ(legend()->text(), "F144OB.frd");
  EXPECT_EQ(panel1()->color(), slot(1).MagColor);
  EXPECT_EQ(panel2()->color(), slot(1).PhaseColor);
  EXPECT_EQ(smoon()->currentIndex(), 3);

  LoadReal(4, "F144W.zma");
  OpenSettings(4);
  EXPECT_FALSE(offset()->isEnabled()) << "impedance curves take no offset";
  EXPECT_EQ(offset()->text(), "0.0");
}

// Opening for an unloaded slot still makes it the current slot and refills the fields, but leaves
// the visibility as it was: hidden stays hidden with ResultSlot, and visible stays visible when
// going from slot 0 to slot 2.
TEST_F(SettingsWindow, ASlotWithoutAResponseNeitherShowsNorHidesTheWindow) {
  OpenSettings(ResultSlot);
  EXPECT_EQ(state().SettingsSlot, ResultSlot);
  EXPECT_FALSE(settings().isVisible());

  LoadFrd(0);
  OpenSettings(0);
  ASSERT_TRUE(settings().isVisible());
  OpenSettings(2);
  EXPECT_TRUE(settings().isVisible());
  EXPECT_EQ(state().SettingsSlot, 2);
  EXPECT_EQ(fmin()->text(), "0") << "a slot never loaded has no limits";
  EXPECT_EQ(fmax()->text(), "0");
  EXPECT_FALSE(checkLegend()->isChecked());
  EXPECT_EQ(legend()->text(), "Комментарий");
  // isHidden() reports the label's own hidden flag, so the check holds whether or not the window
  // around the label is shown. The legend text reaches the label through the field, which is why
  // filling the field could have side effects on it.
  EXPECT_TRUE(commentLabel(2)->isHidden()) << "filling the window must not show the label";
}

TEST_F(SettingsWindow, FieldsApplyAcceptedValuesAndKeepRejectedText) {
  LoadFrd(0);
  OpenSettings(0);
  struct Case {
    const char* field;
    const char* typed;
    const char* otherText;  // the other frequency field's text, for the frequency fields
    const char* shown;      // the field's text afterwards
    double stored;          // Fmin, Fmax or OffsetDb afterwards
    const char* message;    // empty when accepted
  };
  // The edges show which bounds are inclusive: Fmin accepts 5 but not a value equal to Fmax (20000
  // against 20000), and Fmax accepts 50000 but not 50001. An accepted frequency is shown as a
  // whole number, so 19.6 becomes "20". Text that is no number counts as 0 for the offset, so
  // "abc" is accepted and rewritten as "0.0".
  const Case cases[] = {
      {"EditFmin", "3", "20000", "3", 20.0, "Out of Range: 5Hz - Fmax"},
      {"EditFmin", "5", "20000", "5", 5.0, ""},
      {"EditFmin", "19.6", "20000", "20", 20.0, ""},
      {"EditFmin", "20000", "20000", "20000", 20.0, "Out of Range: 5Hz - Fmax"},
      {"EditFmax", "50000", "20", "50000", 50000.0, ""},
      {"EditFmax", "50001", "20", "50001", 20000.0, "Out of Range: Fmin - 50kHz"},
      {"Offset", "abc", "", "0.0", 0.0, ""},
      {"Offset", "-7.3", "", "-7.3", -7.3, ""},
      {"Offset", "101", "", "101", 0.0, "Out of Range: -100dB - 100dB"},
  };
  for (const Case& c : cases) {
    // The slot is reset for each case, so a rejected value is recognised by the slot still holding
    // 20, 20000 or 0.
    slot(0).Fmin = 20.0;
    slot(0).Fmax = 20000.0;
    slot(0).OffsetDb = 0.0;
    auto* edit = control<QLineEdit>(c.field);
    const std::string field = c.field;
    // The opposite limit is read from the other field's text, not from the slot, so resetting the
    // slot is not enough. Without this line a text left by an earlier case, such as the rejected
    // "50001", would shift the bound for the next one.
    if (field == "EditFmin") fmax()->setText(c.otherText);
    if (field == "EditFmax") fmin()->setText(c.otherText);
    dialogs.messages.clear();
    TypeAndLeave(edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit->text(), c.shown) << c.field << " " << c.typed;
    const double stored = field == "EditFmin" ? slot(0).Fmin : field == "EditFmax" ? slot(0).Fmax : slot(0).OffsetDb;
    EXPECT_DOUBLE_EQ(stored, c.stored) << c.field << " " << c.typed;
    if (*c.message) {
      // ASSERT rather than EXPECT, because the next line indexes the first message and must not
      // run on an empty list.
      ASSERT_EQ(dialogs.messages.size(), 1u) << c.field << " " << c.typed;
      EXPECT_EQ(dialogs.messages[0], c.message);
    } else {
      EXPECT_TRUE(dialogs.messages.empty()) << c.field << " " << c.typed;
    }
  }
}

// The rejected 60000 stays in the field while the slot keeps 300. Typing 1000 as Fmin then passes,
// since 1000 < 60000; measured against the slot's 300 it would be refused.
TEST_F(SettingsWindow, ARejectedFmaxStillBoundsTheNextFmin) {
  LoadFrd(0);
  OpenSettings(0);
  TypeAndLeave(fmax(), "300");
  ASSERT_DOUBLE_EQ(slot(0).Fmax, 300.0);
  TypeAndLeave(fmax(), "60000");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  TypeAndLeave(fmin(), "1000");
  EXPECT_DOUBLE_EQ(slot(0).Fmin, 1000.0) << "the field's 60000 bounds Fmin, not the slot's 300";
}

TEST_F(SettingsWindow, ArrowKeysStepTheTextAndEnterAppliesIt) {
  LoadFrd(0);
  OpenSettings(0);
  struct Case {
    const char* field;
    const char* start;
    Qt::Key key;
    std::vector<const char*> texts;  // after each press
  };
  // Frequencies step by the power of ten of their leading digit: 20 goes down to 10, then by ones
  // to 9; 1234.5 goes up to 2000. The offset moves by 0.5. A step that would pass a limit is
  // dropped, not clamped, so 99.7 stays where it is because 100.2 would exceed 100, while -99.5
  // can still reach exactly -100.0.
  const Case cases[] = {
      {"EditFmin", "20", Qt::Key_Down, {"10", "9", "8", "7", "6", "5", "5"}},
      {"EditFmin", "20", Qt::Key_Up, {"30", "40"}},
      {"EditFmin", "1234.5", Qt::Key_Up, {"2000"}},
      {"EditFmax", "20000", Qt::Key_Up, {"30000", "40000", "50000", "50000"}},
      {"EditFmax", "20000", Qt::Key_Down, {"10000", "9000"}},
      {"EditFmax", "23", Qt::Key_Down, {"23"}},  // 10 would not lie above Fmin 20
      {"Offset", "1.2", Qt::Key_Up, {"1.7", "2.2"}},
      {"Offset", "99.2", Qt::Key_Up, {"99.7", "99.7"}},
      {"Offset", "-99.5", Qt::Key_Down, {"-100.0", "-100.0"}},
  };
  for (const Case& c : cases) {
    // Both fields are restored first because each bounds the other: the Fmax case starting at 23
    // depends on Fmin reading "20".
    fmin()->setText("20");
    fmax()->setText("20000");
    auto* edit = control<QLineEdit>(c.field);
    edit->setText(c.start);
    const ResponseSlot before = slot(0);
    for (const char* expected : c.texts) {
      QTest::keyClick(edit, c.key);
      EXPECT_EQ(edit->text(), expected) << c.field << " from " << c.start;
    }
    EXPECT_EQ(slot(0).Fmin, before.Fmin) << "arrows change only the text";
    EXPECT_EQ(slot(0).Fmax, before.Fmax);
    EXPECT_EQ(slot(0).OffsetDb, before.OffsetDb);
  }
  // Stepping alone leaves the slot untouched; Return is what applies the text, here -100.0, the
  // lowest offset allowed.
  offset()->setText("-99.5");
  QTest::keyClick(offset(), Qt::Key_Down);
  QTest::keyClick(offset(), Qt::Key_Return);
  EXPECT_DOUBLE_EQ(slot(0).OffsetDb, -100.0);
  EXPECT_EQ(offset()->text(), "-100.0");
}

TEST_F(SettingsWindow, LeavingAfterEnterKeepsTheAcceptedFractionButRepeatsARejection) {
  LoadFrd(0);
  OpenSettings(0);
  // QLineEdit finishes editing both on Return and on losing focus. Sending the event directly
  // makes the second one happen at a known moment, without needing real window focus.
  const auto leave = [](QLineEdit* edit) {
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(edit, &out);
  };
  offset()->clear();
  QTest::keyClicks(offset(), "2.46");
  QTest::keyClick(offset(), Qt::Key_Return);
  ASSERT_EQ(offset()->text(), "2.5");
  leave(offset());
  // The slot keeps the typed 2.46 while the field shows one decimal. If leaving applied the text
  // again, the slot would silently change to 2.5.
  EXPECT_DOUBLE_EQ(slot(0).OffsetDb, 2.46) << "the field's rounded 2.5 is not applied again";

  offset()->clear();
  QTest::keyClicks(offset(), "101");
  QTest::keyClick(offset(), Qt::Key_Return);
  leave(offset());
  // One message comes from Return and one from leaving: a rejected text is still pending, so it is
  // checked again, unlike an accepted one.
  EXPECT_EQ(dialogs.messages.size(), 2u);
  EXPECT_DOUBLE_EQ(slot(0).OffsetDb, 2.46);
}

// The limit of four characters holds for typing only. Texts set by the program may be longer, such
// as "-99.5" or "-100.0"; a QLineEdit maximum length would cut those as well. In a longer text
// Backspace must still work, while further typing is refused as long as four characters remain.
TEST_F(SettingsWindow, OffsetTakesFourTypedCharacters) {
  LoadFrd(0);
  OpenSettings(0);
  offset()->clear();
  QTest::keyClicks(offset(), "12.345");
  EXPECT_EQ(offset()->text(), "12.3");
  offset()->setText("-99.5");
  QTest::keyClick(offset(), Qt::Key_Backspace);
  EXPECT_EQ(offset()->text(), "-99.") << "a longer text from the arrows can be shortened";
  QTest::keyClicks(offset(), "7");
  EXPECT_EQ(offset()->text(), "-99.");
}

TEST_F(SettingsWindow, ShowBoxesAndLegendActOnTheSlotAndItsLabel) {
  LoadFrd(0);
  OpenSettings(0);
  // The slot stores the opposite of the box: unchecking sets MagHidden to 1, and checking it again
  // returns it to 0.
  checkMag()->click();
  EXPECT_EQ(slot(0).MagHidden, 1);
  checkPhase()->click();
  EXPECT_EQ(slot(0).PhaseHidden, 1);
  checkLegend()->click();
  EXPECT_TRUE(commentLabel(0)->isHidden());
  legend()->setText("Woofer, 1 m");
  EXPECT_EQ(commentLabel(0)->text(), "Woofer, 1 m");
  checkMag()->click();
  EXPECT_EQ(slot(0).MagHidden, 0);

  // setCurrentIndex changes the box without emitting activated(), which Qt reserves for the user's
  // choice, so the slot stays at 0. The Down key then moves from 4 to 5 as a user would, and 5
  // reaches the slot.
  smoon()->setCurrentIndex(4);
  EXPECT_EQ(slot(0).SmoothingIndex, 0) << "only the user's choice is applied";
  QTest::keyClick(smoon(), Qt::Key_Down);
  EXPECT_EQ(slot(0).SmoothingIndex, 5);
}

// Where the pixels of one colour lie in the diagram.
struct ColourSpread {
  int count = 0;
  // The start values are beyond any column, so the first matching pixel replaces both. With no
  // match, left stays larger than right and count stays 0, so check count before trusting the
  // edges.
  int left = 1 << 20;
  int right = -1;
  double meanY = 0.0;
};

// Scans every pixel for an exact colour match. Pixels at (3, 10) and (5, 20) would give count 2,
// left 3, right 5 and meanY 15. Rows are counted from the top, so a larger meanY means lower in
// the picture. The division is guarded, leaving meanY at 0 when the colour does not occur.
ColourSpread SpreadOf(const DiagramCanvas& canvas, TColor color) {
  ColourSpread s;
  double sumY = 0.0;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      if (canvas.Pixel(x, y) == color) {
        ++s.count;
        s.left = std::min(s.left, x);
        s.right = std::max(s.right, x);
        sumY += y;
      }
  if (s.count > 0) s.meanY = sumY / s.count;
  return s;
}

// Every control of the window redraws the diagram, and the new picture shows what it changed.
// The curves are given colours nothing else in the diagram has, so their pixels can be found.
TEST_F(SettingsWindow, EveryControlRedrawsThePictureItChanges) {
  LoadFrd(0);
  OpenSettings(0);
  constexpr TColor Mag = 0x00AA00;
  constexpr TColor Phase = 0xAA00AA;
  constexpr TColor Mark = 0x123456;
  DiagramCanvas& canvas = WindowTestAccess::canvas(main());
  const auto mag = [&] { return SpreadOf(canvas, Mag); };
  const auto phase = [&] { return SpreadOf(canvas, Phase); };
  // Gives the pixel column of a frequency on the current axis, so the limit checks below need no
  // fixed pixel numbers.
  const auto x = [&](double f) { return ToPixel(FrequencyToX(state(), f)); };
  const auto type = [&](QLineEdit* edit, const char* text) { TypeAndLeave(edit, QString::fromLatin1(text)); };

  struct Step {
    const char* control;
    std::function<void()> act;
    std::function<void(const ColourSpread& magBefore, const ColourSpread& phaseBefore)> check;
  };
  // The steps run in this order on the same window and build on each other. The colour steps must
  // come first, because until then neither curve can be found by its colour; the later ones
  // compare with the picture the previous step left.
  const Step steps[] = {
      {"magnitude colour",
       [&] {
         dialogs.colorAnswers.push_back(Mag);
         QTest::mouseClick(panel1(), Qt::LeftButton);
       },
       [&](const ColourSpread& m, const ColourSpread&) {
         EXPECT_EQ(m.count, 0);
         EXPECT_GT(mag().count, 300);
       }},
      {"phase colour",
       [&] {
         dialogs.colorAnswers.push_back(Phase);
         QTest::mouseClick(panel2(), Qt::LeftButton);
       },
       [&](const ColourSpread& m, const ColourSpread& p) {
         EXPECT_EQ(p.count, 0);
         EXPECT_GT(phase().count, 300);
         EXPECT_EQ(mag().count, m.count);
       }},
      {"magnitude off", [&] { checkMag()->click(); },
       [&](const ColourSpread&, const ColourSpread& p) {
         EXPECT_EQ(mag().count, 0);
         EXPECT_EQ(phase().count, p.count);
       }},
      {"magnitude on", [&] { checkMag()->click(); },
       [&](const ColourSpread&, const ColourSpread&) { EXPECT_GT(mag().count, 300); }},
      {"phase off", [&] { checkPhase()->click(); },
       [&](const ColourSpread& m, const ColourSpread&) {
         EXPECT_EQ(phase().count, 0);
         // At least as many, not equal: hiding the phase can only uncover magnitude pixels it had
         // covered.
         EXPECT_GE(mag().count, m.count) << "the phase drew over the magnitude in places";
       }},
      {"phase on", [&] { checkPhase()->click(); },
       [&](const ColourSpread&, const ColourSpread&) { EXPECT_GT(phase().count, 300); }},
      {"legend off", [&] { checkLegend()->click(); },
       [&](const ColourSpread& m, const ColourSpread&) {
         EXPECT_TRUE(commentLabel(0)->isHidden());
         EXPECT_EQ(mag().count, m.count);
       }},
      {"legend text", [&] { legend()->setText(QStringLiteral("Woofer")); },
       [&](const ColourSpread&, const ColourSpread&) { EXPECT_EQ(commentLabel(0)->text(), QStringLiteral("Woofer")); }},
      // An octave's smoothing takes the magnitude's ripples out: the curve covers fewer rows.
      {"smoothing",
       [&] {
         smoon()->setFocus();
         QTest::keyClick(smoon(), Qt::Key_End);
       },
       [&](const ColourSpread& m, const ColourSpread&) {
         EXPECT_EQ(slot(0).SmoothingIndex, 6);
         EXPECT_LT(mag().count, m.count);
       }},
      {"offset", [&] { type(offset(), "-10"); },
       [&](const ColourSpread& m, const ColourSpread& p) {
         EXPECT_GT(mag().meanY, m.meanY + 20) << "the magnitude moves down";
         // Exact equality is possible because the phase lies on top, so a moving magnitude curve
         // cannot cover any of its pixels.
         EXPECT_EQ(phase().meanY, p.meanY) << "the phase stays";
       }},
      {"lower limit", [&] { type(fmin(), "1000"); },
       [&](const ColourSpread& m, const ColourSpread& p) {
         // Checking the old picture first shows that the curve did reach below 500 Hz, so the new
         // left edge near 1000 Hz is the work of the limit. One pixel of tolerance is allowed at
         // the edge.
         EXPECT_LT(m.left, x(500));
         EXPECT_GE(mag().left, x(1000) - 1);
         EXPECT_GE(phase().left, x(1000) - 1);
         EXPECT_LT(p.left, x(500));
       }},
      {"upper limit", [&] { type(fmax(), "5000"); },
       [&](const ColourSpread& m, const ColourSpread&) {
         EXPECT_GT(m.right, x(10000));
         EXPECT_LE(mag().right, x(5000) + 1);
         EXPECT_LE(phase().right, x(5000) + 1);
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.control);
    // Both spreads are taken before the step acts, as each check compares the old picture with the
    // new one.
    const ColourSpread magBefore = mag();
    const ColourSpread phaseBefore = phase();
    // A pixel that only a redraw paints over.
    canvas.SetPixel(300, 100, Mark);
    step.act();
    // The mark was painted straight onto the canvas, so it disappears only if the diagram is drawn
    // again. It is checked right after act(), so the redraw must have happened by then.
    EXPECT_NE(canvas.Pixel(300, 100), Mark) << "not redrawn";
    step.check(magBefore, phaseBefore);
  }
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SettingsWindow, ColourSwatchesShareTheLastChosenColour) {
  LoadFrd(0);
  OpenSettings(0);
  // One answer is used per click, and nullopt stands for a cancelled dialog. The second panel's
  // dialog opens with the green chosen for the first panel, and again with green after the cancel,
  // because cancelling does not change the last chosen colour.
  dialogs.colorAnswers = {TColor{0x00AA00}, std::nullopt, TColor{0x123456}};
  QTest::mouseClick(panel1(), Qt::LeftButton);
  QTest::mouseClick(panel2(), Qt::LeftButton);
  QTest::mouseClick(panel2(), Qt::LeftButton);
  const std::vector<TColor> opened = {clBlack, 0x00AA00, 0x00AA00};
  EXPECT_EQ(dialogs.colorInitials, opened);
  EXPECT_EQ(slot(0).MagColor, 0x00AA00u);
  EXPECT_EQ(panel1()->color(), 0x00AA00u);
  // The legend label takes the magnitude's colour, so choosing it recolours the label too.
  EXPECT_EQ(commentLabel(0)->palette().color(QPalette::WindowText), QColor(0x00, 0xAA, 0x00));
  EXPECT_EQ(slot(0).PhaseColor, 0x123456u) << "the cancelled dialog changed nothing";
  EXPECT_EQ(panel2()->color(), 0x123456u);
}

TEST_F(SettingsWindow, ClearEmptiesTheSlotButKeepsItsLimitsAndOffset) {
  LoadFrd(0);
  OpenSettings(0);
  TypeAndLeave(fmin(), "100");
  TypeAndLeave(offset(), "-3.5");
  // Emitting activated() stands in for a user's choice; setCurrentIndex would not reach the slot.
  emit smoon()->activated(2);
  editMag()->click();
  // Makes sure editing is really on, so that finding EditMode 0 after the clear means something.
  ASSERT_EQ(state().EditMode, 1);

  control<QPushButton>("ClearButton")->click();
  EXPECT_FALSE(settings().isVisible());
  EXPECT_EQ(slot(0).Loaded, 0);
  EXPECT_TRUE(slot(0).Magnitudes.empty());
  EXPECT_TRUE(commentLabel(0)->isHidden());
  EXPECT_EQ(indicatorColor(0), clGray);
  EXPECT_EQ(slot(0).SmoothingIndex, 0);
  EXPECT_EQ(slot(0).EditMag, 0);
  EXPECT_EQ(state().EditMode, 0);
  EXPECT_EQ(slot(0).Fmin, 100.0);
  EXPECT_EQ(slot(0).Fmax, 20000.0);
  EXPECT_EQ(slot(0).OffsetDb, -3.5);

  OpenSettings(0);
  EXPECT_FALSE(settings().isVisible()) << "an empty slot opens nothing";
}

TEST_F(SettingsWindow, CloseAndTheTitleBarHideTheWindow) {
  LoadFrd(0);
  OpenSettings(0);
  control<QPushButton>("Button1")->click();
  EXPECT_FALSE(settings().isVisible());
  OpenSettings(0);
  ASSERT_TRUE(settings().isVisible());
  // Closing from the title bar only hides the window: the same object is still queried afterwards,
  // and the current slot stays 0.
  settings().close();
  EXPECT_FALSE(settings().isVisible());
  EXPECT_EQ(state().SettingsSlot, 0);
}

TEST_F(SettingsWindow, EditBoxesChooseOneKindOfEditingForOneSlot) {
  LoadFrd(0);
  LoadFrd(1);
  OpenSettings(0);
  editMag()->click();
  EXPECT_EQ(state().EditSlot, 0);
  EXPECT_EQ(slot(0).EditMag, 1);
  EXPECT_EQ(state().EditMode, 1);
  // Choosing phase editing switches magnitude editing off, so one slot never has both flags set,
  // while EditMode stays 1 throughout.
  editPhase()->click();
  EXPECT_FALSE(editMag()->isChecked());
  EXPECT_EQ(slot(0).EditMag, 0);
  EXPECT_EQ(slot(0).EditPhase, 1);
  EXPECT_EQ(state().EditMode, 1);

  settings().hide();
  EXPECT_EQ(state().EditMode, 1) << "closing the window keeps editing on";

  OpenSettings(1);
  EXPECT_FALSE(editPhase()->isChecked());
  EXPECT_EQ(state().EditMode, 0) << "showing another slot ends the editing of the first";
  for (const ResponseSlot& s : state().Slots) EXPECT_FALSE(s.EditMag || s.EditPhase);

  // Returning to the first slot does not bring its editing back; it has to be chosen again.
  OpenSettings(0);
  EXPECT_FALSE(editPhase()->isChecked());
}

TEST_F(SettingsWindow, SavesTheSlotSmoothedAndOffsetAsDrawn) {
  LoadText(0, "flat.frd", "Freq dB Phase\n5 0 0\n50000 0 0\n");
  // The flat curve gets one spike in each array. Smoothing spreads it over five points: 10 / 5 = 2
  // dB, plus the 2.5 dB offset, gives 4.5, and 50 / 5 = 10.0 for the phase, which takes no offset.
  // Points outside the spread show only the offset, 2.5.
  slot(0).Magnitudes[600] = 10.0;
  slot(0).Phases[600] = 50.0;
  OpenSettings(0);
  // The limits lie just outside the first and last expected grid points, 1217.18 and 1310.35 Hz,
  // so exactly nine rows are written.
  TypeAndLeave(fmin(), "1217");
  TypeAndLeave(fmax(), "1311");
  TypeAndLeave(offset(), "2.5");
  emit smoon()->activated(1);

  const std::string path = file("saved.txt");
  dialogs.saveAnswers.push_back(QString::fromStdString(path));
  control<QPushButton>("SaveButton")->click();
  ASSERT_EQ(dialogs.saveRequests.size(), 1u);
  EXPECT_EQ(dialogs.saveRequests[0].first, "Default|*.txt|All Files|*.*");
  EXPECT_EQ(dialogs.saveRequests[0].second, "txt");
  EXPECT_TRUE(dialogs.messages.empty());
  // Grid points 596 ... 604; the spike at 600 spreads over 598 ... 602 (five points, 1/24 octave).
  const std::string expected =
      "    Freq \t     Mag \t   Phase\r\n"
      " 1217.18 \t     2.5 \t     0.0\r\n"
      " 1228.46 \t     2.5 \t     0.0\r\n"
      " 1239.84 \t     4.5 \t    10.0\r\n"
      " 1251.32 \t     4.5 \t    10.0\r\n"
      " 1262.91 \t     4.5 \t    10.0\r\n"
      " 1274.61 \t     4.5 \t    10.0\r\n"
      " 1286.41 \t     4.5 \t    10.0\r\n"
      " 1298.33 \t     2.5 \t     0.0\r\n"
      " 1310.35 \t     2.5 \t     0.0\r\n";
  EXPECT_EQ(testing::ReadBytes(path), expected);
}

TEST_F(SettingsWindow, SavingFailuresAreReportedAndLeaveAnExistingFileIntact) {
  LoadFrd(0);
  OpenSettings(0);
  const std::string existing = file("keep.txt");
  testing::WriteBytes(existing, "precious\n");
  struct Case {
    const char* name;
    std::string path;
    bool limitFileSize;
    const char* message;
  };
  const Case cases[] = {
      {"missing folder", file("no/such/folder.txt"), false, "Не удается открыть файл"},
      {"disk full", existing, true, "Не удается записать файл"},
  };
  for (const Case& c : cases) {
    dialogs.messages.clear();
    dialogs.saveAnswers.push_back(QString::fromStdString(c.path));
    {
      // The optional confines the file size limit to the click: leaving the block destroys it, so
      // the checks and the next case run without it. Its 1000 bytes are fewer than the curve
      // needs, so writing fails partway, as on a full disk.
      std::optional<testing::FileSizeLimit> limit;
      if (c.limitFileSize) limit.emplace(1000);
      control<QPushButton>("SaveButton")->click();
    }
    ASSERT_EQ(dialogs.messages.size(), 1u) << c.name;
    EXPECT_EQ(dialogs.messages[0], QString::fromUtf8(c.message)) << c.name;
  }
  // The old content must survive the failed write, so the file cannot be emptied before the new
  // data is complete. The single entry counted next is keep.txt itself.
  EXPECT_EQ(testing::ReadBytes(existing), "precious\n");
  EXPECT_EQ(testing::EntryCount(file("")), 1u) << "no temporary file is left behind";

  dialogs.saveAnswers.push_back(std::nullopt);
  control<QPushButton>("SaveButton")->click();
  EXPECT_EQ(testing::EntryCount(file("")), 1u) << "a cancelled dialog writes nothing";
}

TEST_F(SettingsWindow, ASlotWithoutAResponseSavesTheTitleLineOnly) {
  LoadFrd(0);
  OpenSettings(0);
  // Slot 0 brings the window up and slot 3 then takes it over without hiding it, so Save can be
  // pressed for a slot that has no data. The file is still written, with the title line and no
  // rows.
  OpenSettings(3);
  const std::string path = file("empty.txt");
  dialogs.saveAnswers.push_back(QString::fromStdString(path));
  control<QPushButton>("SaveButton")->click();
  EXPECT_EQ(testing::ReadBytes(path), "    Freq \t     Mag \t   Phase\r\n");
}

}  // namespace
}  // namespace tonplot
