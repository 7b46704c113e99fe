/*
 * Exercises drawing a response by hand: an edit box picks the slot and the quantity, EditPress
 * opens a stroke, and EditStep writes the grid points between the last pointer place and the new
 * one. The tests share one TonplotState per case, which holds the slots, the edit flags, the label
 * switches and the pointer. Readings come from ReadCursor on that same state, so expected values
 * follow from pixel rows and the plot geometry. Flat arrays filled with 99 make a written point
 * stand out from an untouched one.
 */
#include "core/interaction/manual_editing.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/diagram/axis_mapping.h"
#include "core/interaction/cursor_readout.h"
#include "core/response/frequency_grid.h"

namespace tonplot {
namespace {

// The two edit check boxes as the settings window wires them: a change of state runs the box's
// handler, which may uncheck the other box and so run that one's handler inside it.
struct EditBoxes {
  TonplotState& state;
  bool mag = false;
  bool phase = false;

  void SetMag(bool on) {
    // A call that changes nothing returns before the handler, and the box takes its new state
    // before the handler runs. Unchecking a box that is already clear therefore ends the nesting
    // here.
    if (mag == on) return;
    mag = on;
    CheckEditClick(state, EditTarget::Magnitude, on, [this] { SetPhase(false); });
  }
  void SetPhase(bool on) {
    if (phase == on) return;
    phase = on;
    CheckEditClick(state, EditTarget::Phase, on, [this] { SetMag(false); });
  }
};

CursorReading ReadingAt(const TonplotState& s, int x, int y) { return ReadCursor(s, x, y).reading; }

// The grid point under pixel column x.
std::size_t GridIndexAtX(const TonplotState& s, int x) {
  return static_cast<std::size_t>(GridIndexOf(XToFrequency(s, x), s.GridRatio));
}

// A slot with both flags set counts once, so the result is the number of slots marked for editing,
// not the number of flags.
int FlaggedSlots(const TonplotState& s) {
  int n = 0;
  for (const ResponseSlot& slot : s.Slots) n += (slot.EditMag || slot.EditPhase) ? 1 : 0;
  return n;
}

TEST(CheckEditClick, CheckingOneBoxUnchecksTheOtherAndKeepsEditingOn) {
  TonplotState s;
  s.SettingsSlot = 2;
  EditBoxes boxes{s};
  boxes.SetMag(true);
  EXPECT_EQ(s.EditSlot, 2);
  EXPECT_EQ(s.Slots[2].EditMag, 1);
  EXPECT_EQ(s.EditMode, 1);

  // Inside this click SetMag(false) runs too, so two handlers write the same flags and EditMode;
  // the final state has to be that of the outer one.
  boxes.SetPhase(true);
  EXPECT_FALSE(boxes.mag);
  EXPECT_EQ(s.Slots[2].EditMag, 0);
  EXPECT_EQ(s.Slots[2].EditPhase, 1);
  EXPECT_EQ(s.EditMode, 1) << "the nested handler switched editing off, the outer one back on";

  boxes.SetPhase(false);
  EXPECT_EQ(FlaggedSlots(s), 0);
  EXPECT_EQ(s.EditMode, 0);
}

TEST(CheckEditClick, NewTargetTakesTheFlagsOfTheSlotEditedBefore) {
  TonplotState s;
  s.SettingsSlot = 0;
  EditBoxes boxes{s};
  boxes.SetPhase(true);
  ASSERT_EQ(s.Slots[0].EditPhase, 1);

  // The settings move to another slot while the phase box stays checked. SetMag(true) then
  // unchecks it with SettingsSlot already at 5, yet the flag to be cleared sits in slot 0.
  s.SettingsSlot = 5;
  boxes.SetMag(true);
  EXPECT_EQ(s.EditSlot, 5);
  EXPECT_EQ(s.Slots[0].EditPhase, 0);
  EXPECT_EQ(s.Slots[5].EditMag, 1);
  EXPECT_EQ(FlaggedSlots(s), 1);
  EXPECT_EQ(s.EditMode, 1);
}

// A state with a plot of 565 x 232 pixels at (34, 30), 0.25 dB, 0.25 ohm per pixel.
TonplotState PlotState() {
  TonplotState s;
  s.Geometry.MarginLeft = 34;
  // 58 over 232 rows is 0.25 a row. Row 70 lies 40 rows below the top and reads 0 - 10 = -10 dB;
  // row 110 reads -20 dB, or 58 - 20 = 38 ohm.
  s.DbRange = 58.0;
  s.ZMax = 58.0;
  s.DbScaleTop = 0.0;
  return s;
}

void LoadFlat(TonplotState& s, int index, char kind, double value) {
  ResponseSlot& slot = s.Slots[static_cast<std::size_t>(index)];
  slot.Kind = kind;
  slot.Loaded = 1;
  // Fills the slot's frequencies and returns the ratio that GridIndexAtX needs, so tests load a
  // slot before they look up a grid index.
  s.GridRatio = BuildFrequencyGrid(slot.Freqs);
  slot.Magnitudes.assign(kGridPoints, value);
  slot.Phases.assign(kGridPoints, value);
}

// Makes slot `index` the edit target of `target`, as a click on its edit box does.
void EditSlotWith(TonplotState& s, int index, EditTarget target) {
  // The click handler takes its target from SettingsSlot, so this has to be set first. The empty
  // callback stands for a second box that is already clear.
  s.SettingsSlot = index;
  CheckEditClick(s, target, true, [] {});
}

// Presses and makes one move, leaving the button down. A failed ASSERT here leaves only this
// helper, and the calling test goes on.
void Stroke(TonplotState& s, int x0, int y0, int x1, int y1) {
  ASSERT_TRUE(EditPress(s, true, x0, y0));
  EditStep(s, x1, y1, ReadingAt(s, x1, y1));
}

TEST(EditPress, StartsOnlyWithTheLeftButtonStrictlyInsideThePlot) {
  struct Case {
    const char* name;
    bool left;
    int x;
    int y;
    bool starts;
  };
  // Plot rectangle: x 34 ... 599, y 30 ... 262, borders included by the read-out.
  const Case cases[] = {
      {"inside", true, 300, 100, true},           {"right button", false, 300, 100, false},
      {"left border", true, 34, 100, false},      {"right border", true, 599, 100, false},
      {"top border", true, 300, 30, false},       {"bottom border", true, 300, 262, false},
      {"next to the corner", true, 35, 31, true}, {"outside", true, 10, 10, false},
  };
  for (const Case& c : cases) {
    // A fresh state for each case keeps an earlier press from passing for a new one. Editing is
    // not switched on here: a press starts without it.
    TonplotState s = PlotState();
    EXPECT_EQ(EditPress(s, c.left, c.x, c.y), c.starts) << c.name;
    EXPECT_EQ(s.Pointer.PointerDown, c.starts) << c.name;
    if (c.starts) {
      EXPECT_EQ(s.Pointer.LastPointerX, c.x);
      EXPECT_DOUBLE_EQ(s.Pointer.LastReading.frequency, XToFrequency(s, c.x)) << c.name;
    }
  }
}

TEST(EditStep, MagnitudeFollowsAStraightLineInLogFrequencyWithTheOffsetSubtracted) {
  // From -10 dB (y 70) to -20 dB (y 110), either way round.
  struct Case {
    const char* name;
    int xFrom, yFrom, xTo, yTo;
  };
  const Case cases[] = {{"rightward", 200, 70, 260, 110}, {"leftward", 260, 110, 200, 70}};
  std::vector<double> written[2];
  for (int n = 0; n < 2; ++n) {
    const Case& c = cases[n];
    TonplotState s = PlotState();
    LoadFlat(s, 0, kKindFrd, 99.0);
    // The stored value is the reading less the offset: -10 - 3 = -13 at the left end and -20 - 3 =
    // -23 at the right.
    s.Slots[0].OffsetDb = 3.0;
    EditSlotWith(s, 0, EditTarget::Magnitude);
    Stroke(s, c.xFrom, c.yFrom, c.xTo, c.yTo);

    const ResponseSlot& slot = s.Slots[0];
    const double fLeft = XToFrequency(s, 200), fRight = XToFrequency(s, 260);
    const std::size_t i0 = GridIndexAtX(s, 200), i1 = GridIndexAtX(s, 260);
    // Keeps the slope below from dividing by zero and makes sure that there are points between the
    // ends to test for straightness.
    ASSERT_LT(i0 + 4, i1);
    EXPECT_EQ(slot.Magnitudes[i0 - 1], 99.0) << c.name;
    EXPECT_EQ(slot.Magnitudes[i1 + 1], 99.0) << c.name;
    // The first grid point lies near the pointer column, not exactly on it, hence the wide
    // tolerance; the line falls 10 dB over 60 columns, about 0.17 dB a column.
    EXPECT_NEAR(slot.Magnitudes[i0], -13.0, 0.5) << c.name;
    EXPECT_NEAR(slot.Magnitudes[i1], -23.0, 0.5) << c.name;
    // The written points are collinear in log frequency, and the line passes through the two
    // pointer readings less the offset.
    const double slope =
        (slot.Magnitudes[i1] - slot.Magnitudes[i0]) / (std::log10(slot.Freqs[i1]) - std::log10(slot.Freqs[i0]));
    auto line = [&](double f) { return slot.Magnitudes[i0] + slope * (std::log10(f) - std::log10(slot.Freqs[i0])); };
    for (std::size_t i = i0; i <= i1; ++i)
      EXPECT_NEAR(slot.Magnitudes[i], line(slot.Freqs[i]), 1e-9) << c.name << " " << i;
    // Evaluating the fitted line at the exact pointer frequencies removes that distance, so the
    // tolerance can be tight.
    EXPECT_NEAR(line(fLeft), -13.0, 1e-9) << c.name;
    EXPECT_NEAR(line(fRight), -23.0, 1e-9) << c.name;
    written[n] = slot.Magnitudes;
  }
  // Drawing leftward has to leave the same array as drawing rightward, the untouched points
  // included.
  for (std::size_t i = 0; i < kGridPoints; ++i) EXPECT_NEAR(written[0][i], written[1][i], 1e-9) << i;
}

TEST(EditStep, AVerticalMoveWritesNothingButTheNextSegmentStartsFromItsHeight) {
  TonplotState s = PlotState();
  LoadFlat(s, 0, kKindFrd, 99.0);
  EditSlotWith(s, 0, EditTarget::Magnitude);
  ASSERT_TRUE(EditPress(s, true, 200, 70));
  // With x unchanged there is no frequency span to fill, but the move still gives a trail and
  // shifts the starting point of the next segment to row 110.
  const EditStepResult vertical = EditStep(s, 200, 110, ReadingAt(s, 200, 110));
  EXPECT_TRUE(vertical.trail.has_value());
  for (double v : s.Slots[0].Magnitudes) ASSERT_EQ(v, 99.0);

  // Both ends are now at row 110, so the segment is flat at -20 dB. Starting from the pressed row
  // 70 would give a slope from -10 dB instead.
  EditStep(s, 260, 110, ReadingAt(s, 260, 110));
  const std::size_t i0 = GridIndexAtX(s, 200);
  const std::size_t i1 = GridIndexAtX(s, 260);
  for (std::size_t i = i0; i <= i1; ++i) EXPECT_NEAR(s.Slots[0].Magnitudes[i], -20.0, 1e-9) << i;
}

TEST(EditStep, APressOnTheBorderStartsNoStroke) {
  TonplotState s = PlotState();
  LoadFlat(s, 0, kKindFrd, 99.0);
  EditSlotWith(s, 0, EditTarget::Magnitude);
  EXPECT_FALSE(EditPress(s, true, 34, 100));
  // Although this point is well inside the plot, a move without an accepted press draws no trail
  // and writes nothing.
  const EditStepResult r = EditStep(s, 300, 100, ReadingAt(s, 300, 100));
  EXPECT_FALSE(r.trail.has_value());
  for (double v : s.Slots[0].Magnitudes) ASSERT_EQ(v, 99.0);
}

TEST(EditStep, WritesTheArrayOfTheChosenEditOrNamesTheSwitchThatIsOff) {
  struct Case {
    const char* name;
    int slot;
    char kind;
    EditTarget target;
    bool DiagramSwitches::*needed;
    double expected;  // the value written at y 110 for a flat stroke
    const char* message;
  };
  // At y 110: -20 dB, 38 ohm, (146 - 110) * 360 / 232 degrees.
  const double deg = 36.0 * 360.0 / 232.0;
  const Case cases[] = {
      {"FRD magnitude", 1, kKindFrd, EditTarget::Magnitude, &DiagramSwitches::DbLabelOn, -20.0, kMsgCheckDbLabel},
      {"ZMA impedance", 4, kKindZma, EditTarget::Magnitude, &DiagramSwitches::ZLabelOn, 38.0, kMsgCheckOhmLabel},
      {"FRD phase", 1, kKindFrd, EditTarget::Phase, &DiagramSwitches::PhaseLabelOn, deg, kMsgCheckDegLabel},
      {"ZMA phase", 4, kKindZma, EditTarget::Phase, &DiagramSwitches::PhaseLabelOn, deg, kMsgCheckDegLabel},
  };
  for (const Case& c : cases) {
    for (bool switchOn : {true, false}) {
      TonplotState s = PlotState();
      // The ohm labels are off by default. Turning them on first leaves the switch under test as
      // the only one that can hold back the write.
      s.Switches.ZLabelOn = 1;
      s.Switches.*c.needed = switchOn ? 1 : 0;
      LoadFlat(s, c.slot, c.kind, 99.0);
      EditSlotWith(s, c.slot, c.target);
      ASSERT_TRUE(EditPress(s, true, 200, 110));
      const EditStepResult r = EditStep(s, 260, 110, ReadingAt(s, 260, 110));
      ASSERT_TRUE(r.trail.has_value()) << c.name;
      EXPECT_EQ(r.trail->x0, 200);
      EXPECT_EQ(r.trail->x1, 260);
      const ResponseSlot& slot = s.Slots[static_cast<std::size_t>(c.slot)];
      const std::vector<double>& edited = c.target == EditTarget::Magnitude ? slot.Magnitudes : slot.Phases;
      const std::vector<double>& other = c.target == EditTarget::Magnitude ? slot.Phases : slot.Magnitudes;
      // The stroke is flat, so one point from its middle column is enough to check the value, well
      // away from both ends.
      const std::size_t i = GridIndexAtX(s, 230);
      for (double v : other) ASSERT_EQ(v, 99.0) << c.name;
      if (switchOn) {
        EXPECT_FALSE(r.message.has_value()) << c.name;
        EXPECT_NEAR(edited[i], c.expected, 1e-9) << c.name;
      } else {
        EXPECT_EQ(r.message.value_or(""), c.message) << c.name;
        for (double v : edited) ASSERT_EQ(v, 99.0) << c.name;
        EXPECT_EQ(s.Pointer.LastPointerX, 260) << c.name << ": the stroke goes on from here";
        EXPECT_TRUE(s.Pointer.PointerDown) << c.name;
      }
    }
  }
}

TEST(EditStep, WritesNothingWithoutEditingOrWithoutAResponse) {
  struct Case {
    const char* name;
    bool editing;
    bool loaded;
    bool trail;
  };
  const Case cases[] = {{"editing off", false, true, false}, {"slot without response", true, false, true}};
  for (const Case& c : cases) {
    TonplotState s = PlotState();
    LoadFlat(s, 0, kKindFrd, 99.0);
    // An emptied slot can still be the edit target. The step then has no arrays to write to, but
    // it draws its trail and gives no message.
    if (!c.loaded) {
      s.Slots[0].Loaded = 0;
      ReleaseArrays(s.Slots[0]);
    }
    if (c.editing) EditSlotWith(s, 0, EditTarget::Magnitude);
    ASSERT_TRUE(EditPress(s, true, 200, 70));
    const EditStepResult r = EditStep(s, 260, 110, ReadingAt(s, 260, 110));
    EXPECT_EQ(r.trail.has_value(), c.trail) << c.name;
    EXPECT_FALSE(r.message.has_value()) << c.name;
    if (c.loaded) {
      for (double v : s.Slots[0].Magnitudes) ASSERT_EQ(v, 99.0) << c.name;
    }
    // The pointer place advances even when nothing is written, so a later segment would start at
    // the latest position.
    EXPECT_EQ(s.Pointer.LastPointerX, 260) << c.name;
    EXPECT_EQ(s.Pointer.LastPointerY, 110) << c.name;
  }
}

TEST(EditStep, KeepsEditingWhenTheFrequencyLabelsAreOff) {
  TonplotState s = PlotState();
  // This switch blanks the frequency text only. The step works from the numeric reading, and no
  // message about this label holds it back.
  s.Switches.HzLabelOn = 0;
  LoadFlat(s, 0, kKindFrd, 99.0);
  EditSlotWith(s, 0, EditTarget::Magnitude);
  Stroke(s, 200, 110, 260, 110);
  const std::size_t i = GridIndexAtX(s, 230);
  EXPECT_NEAR(s.Slots[0].Magnitudes[i], -20.0, 1e-9);
}

TEST(EditStep, IgnoresMovesOutsideThePlotAndAfterTheRelease) {
  TonplotState s = PlotState();
  LoadFlat(s, 0, kKindFrd, 99.0);
  EditSlotWith(s, 0, EditTarget::Magnitude);
  ASSERT_TRUE(EditPress(s, true, 200, 70));
  // Column 20 is left of the plot, which starts at 34. The last place stays at 200, so the outside
  // point never becomes the start of a segment.
  EXPECT_FALSE(EditStep(s, 20, 70, ReadingAt(s, 20, 70)).trail.has_value());
  EXPECT_EQ(s.Pointer.LastPointerX, 200);
  EditRelease(s);
  EXPECT_FALSE(s.Pointer.PointerDown);
  EXPECT_FALSE(EditStep(s, 260, 70, ReadingAt(s, 260, 70)).trail.has_value());
  for (double v : s.Slots[0].Magnitudes) ASSERT_EQ(v, 99.0);
}

TEST(EditVisitRange, StaysOnTheGridAndVisitsAtLeastOnePointPerSidewaysMove) {
  const double ratio = ComputeGridRatio();
  struct Case {
    const char* name;
    double f0, f;
    int x0, x;
    VisitRange expected;
  };
  // Turns a fractional grid index into a frequency, index 0 being GridFreqMin. Fractions such as
  // .5 keep the cases clear of rounding at a grid point.
  auto at = [ratio](double index) { return GridFreqMin * std::pow(ratio, index); };
  // Indices are cut down to whole ones: 575.2 and 575.6 both give 575, so a one-pixel move still
  // visits one point. Frequencies off the grid stop at 0 or 999. Step 0 means no visit, even
  // though the vertical case has two different frequencies.
  const Case cases[] = {
      {"rightward", at(151.5), at(152.5), 10, 20, {151, 152, 1}},
      {"one pixel within a grid step", at(575.2), at(575.6), 10, 11, {575, 575, 1}},
      {"leftward", at(575.5), at(151.5), 20, 10, {575, 151, -1}},
      {"vertical", at(151.5), at(300.5), 10, 10, {0, 0, 0}},
      {"below the grid", 1.0, at(3.5), 10, 11, {0, 3, 1}},
      {"above the grid", 80000.0, at(900.5), 11, 10, {999, 900, -1}},
  };
  for (const Case& c : cases) {
    const VisitRange v = EditVisitRange(c.f0, c.f, c.x0, c.x, ratio);
    EXPECT_EQ(v.first, c.expected.first) << c.name;
    EXPECT_EQ(v.last, c.expected.last) << c.name;
    EXPECT_EQ(v.step, c.expected.step) << c.name;
  }
}

}  // namespace
}  // namespace tonplot
