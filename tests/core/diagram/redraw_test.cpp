/*
 * Redraws whole diagrams into an in-memory raster and reads pixels back to see which curve points
 * were painted, in which colour and on top of what. Slots are built on the real frequency grid,
 * mostly with constant values, so that a curve fills one known row. Draw_Box stores its layout in
 * the state it is given, and the expected columns and rows are then worked out from that same
 * state with the axis mapping functions. A test that changes the view or the switches therefore
 * has to redraw before it looks at pixels.
 */
#include "core/diagram/redraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "core/diagram/axis_mapping.h"
#include "core/response/frequency_grid.h"
#include "support/fake_text_renderer.h"

namespace tonplot {
namespace {

using testing::FakeTextRenderer;

// A slot filled on the grid as loading leaves it, with values given per grid index.
ResponseSlot GridSlot(char kind, std::function<double(int)> magnitude, std::function<double(int)> phase) {
  // The arrays are filled over the whole grid, beyond Fmin and Fmax too, so tests can check that
  // points outside the limits stay undrawn.
  ResponseSlot slot;
  slot.Kind = kind;
  // Colours used by nothing else in the diagram.
  slot.MagColor = kind == kKindZma ? 0x22AA22 : 0x3366CC;
  slot.PhaseColor = kind == kKindZma ? 0xAA22AA : 0xCC6633;
  slot.Loaded = 1;
  slot.Fmin = 20;
  slot.Fmax = 20000;
  BuildFrequencyGrid(slot.Freqs);
  slot.Magnitudes.resize(kGridPoints);
  slot.Phases.resize(kGridPoints);
  // Peak becomes the highest level inside the slot's limits. The start value lies below the levels
  // used here, so the first point in range replaces it.
  slot.Peak = -1000;
  for (int k = 0; k < kGridPoints; ++k) {
    const auto at = static_cast<std::size_t>(k);
    slot.Magnitudes[at] = magnitude(k);
    slot.Phases[at] = phase(k);
    if (slot.Freqs[at] >= slot.Fmin && slot.Freqs[at] <= slot.Fmax)
      slot.Peak = std::max(slot.Peak, slot.Magnitudes[at]);
  }
  return slot;
}

// Constant values put a curve on a single row, which Count can scan. Peak ends up equal to the
// magnitude, so tests that need a fixed dB scale overwrite it.
ResponseSlot FlatSlot(char kind, double magnitude, double phase) {
  return GridSlot(
      kind, [=](int) { return magnitude; }, [=](int) { return phase; });
}

// Fixture with the default image size. With default margins the plot's borders are columns 34 and
// 599 and rows 30 and 262. The state keeps the layout of the last redraw, and the canvas keeps its
// picture until the next one.
class RedrawTest : public ::testing::Test {
 protected:
  PlotState state;
  FakeTextRenderer text;
  DiagramCanvas canvas{629, 301, text};

  // Uses the view limits and geometry now in the state, so the same index gives another column
  // once ViewFreqMin or ViewFreqMax changes.
  int ColumnOf(const ResponseSlot& slot, std::size_t k) const { return ToPixel(FrequencyToX(state, slot.Freqs[k])); }
  // Counts pixels of one colour in columns from up to, but not including, to.
  int Count(int row, TColor color, int from = 0, int to = 629) const {
    int n = 0;
    for (int x = from; x < to; ++x) n += canvas.Pixel(x, row) == color;
    return n;
  }
};

// Phase 45 lies on row 117, clear of every tick and grid row.
constexpr double kPhase = 45;
// 180 degrees is row 30 and -180 is row 262, so 45 degrees gives (180 - 45) * 232 / 360 + 30 =
// 117.
constexpr int kPhaseRow = 117;
constexpr std::size_t kLastGridPoint = kGridPoints - 1;

TEST_F(RedrawTest, CurveCoversTheSlotLimitsOnly) {
  ResponseSlot slot = FlatSlot(kKindFrd, 0, kPhase);
  // Hiding the level curve leaves the phase as the one curve in the picture.
  slot.MagHidden = 1;
  // These four values bracket the limits: 151 and 899 are the first and last indices inside 20 to
  // 20000 Hz, while 150 and 900 lie just outside.
  ASSERT_NEAR(slot.Freqs[150], 19.93, 1e-9);
  ASSERT_NEAR(slot.Freqs[151], 20.12, 1e-9);
  ASSERT_NEAR(slot.Freqs[899], 19887.02, 1e-9);
  ASSERT_NEAR(slot.Freqs[900], 20071.21, 1e-9);
  state.Slots[0] = slot;
  Draw_Box(state, canvas);
  ASSERT_EQ(ToPixel(MakeCurveRows(state, CurveKind::Phase).Row(kPhase)), kPhaseRow);
  // Index 900 would land on column 599, inside the plot; the slot's limits skip it.
  ASSERT_EQ(ColumnOf(slot, 900), 599);
  // Column 599 is the right border, so with the curve point skipped the border's own colour
  // remains.
  EXPECT_EQ(canvas.Pixel(599, kPhaseRow), state.Colors.DbGridColor);
  EXPECT_EQ(canvas.Pixel(ColumnOf(slot, 899), kPhaseRow), slot.PhaseColor);

  // In a wider view index 150 would start the run; so 151 starts it and is not drawn itself.
  state.ViewFreqMin = 10;
  Draw_Box(state, canvas);
  // If both indices shared a column, the dot of 152 would hide whether 151 had been drawn.
  ASSERT_NE(ColumnOf(slot, 151), ColumnOf(slot, 152));
  EXPECT_NE(canvas.Pixel(ColumnOf(slot, 151), kPhaseRow), slot.PhaseColor);
  EXPECT_EQ(canvas.Pixel(ColumnOf(slot, 152), kPhaseRow), slot.PhaseColor);
  // The end of the range is exclusive, so the + 1 takes in the column of index 151 itself.
  EXPECT_EQ(Count(kPhaseRow, slot.PhaseColor, 0, ColumnOf(slot, 151) + 1), 0);
}

// The result slot reaches the grid's top, 50 kHz, which a view up to 50 kHz puts on the plot's
// right border: that last point is on the slot's limit and on the plot, so it is drawn.
TEST_F(RedrawTest, APointOnTheUpperLimitAtTheRightBorderIsDrawn) {
  ResponseSlot slot = FlatSlot(kKindFrd, 0, kPhase);
  slot.Fmin = GridFreqMin;
  slot.Fmax = GridFreqMax;
  // Exact equality matters here: a last grid value a hair above the limit would be left out.
  ASSERT_EQ(slot.Freqs[kLastGridPoint], GridFreqMax);
  state.Slots[ResultSlot] = slot;
  state.ViewFreqMax = GridFreqMax;
  // 629 - 30 = 599 with the default margins.
  const int border = state.Geometry.ImageWidth - state.Geometry.MarginRight;
  ASSERT_EQ(ColumnOf(slot, kLastGridPoint), border);
  Draw_Box(state, canvas);
  EXPECT_EQ(canvas.Pixel(border, kPhaseRow), slot.PhaseColor);
  // The level line ends there, so its last pixel is the point before's, one column inside.
  const int magRow = ToPixel(MakeCurveRows(state, CurveKind::Magnitude).Row(0));
  ASSERT_EQ(ColumnOf(slot, kLastGridPoint - 1), border - 1);
  EXPECT_EQ(canvas.Pixel(border - 1, magRow), slot.MagColor);

  // One hertz below the point, the limit leaves it out.
  state.Slots[ResultSlot].Fmax = GridFreqMax - 1;
  // The view is unchanged, so the border and the row computed above still hold for this redraw.
  Draw_Box(state, canvas);
  EXPECT_NE(canvas.Pixel(border, kPhaseRow), slot.PhaseColor);
  // Without the last point the level line ends at the point before it, in column border - 1. The
  // end pixel of a line is not painted, so this column loses the curve's colour too.
  EXPECT_NE(canvas.Pixel(border - 1, magRow), slot.MagColor);
}

TEST_F(RedrawTest, PhaseAsDottedLine) {
  ResponseSlot slot = FlatSlot(kKindFrd, 0, kPhase);
  slot.MagHidden = 1;
  state.Slots[0] = slot;
  state.Switches.PhasePixels = 0;
  Draw_Box(state, canvas);
  // Indices 151 and 899 are the first and last ones inside the slot's limits of 20 to 20000 Hz.
  const int from = ColumnOf(slot, 151), to = ColumnOf(slot, 899);
  const int dots = Count(kPhaseRow, slot.PhaseColor, from, to);
  // A dotted line sets every other pixel, so about half the columns are expected, with one dot of
  // slack for where the pattern starts and stops.
  EXPECT_GE(dots, (to - from) / 2 - 1);
  EXPECT_LE(dots, (to - from) / 2 + 1);
  // The count alone would accept dots bunched together, so neighbouring columns must not both be
  // set.
  for (int x = from; x + 1 < to; ++x)
    EXPECT_FALSE(canvas.Pixel(x, kPhaseRow) == slot.PhaseColor && canvas.Pixel(x + 1, kPhaseRow) == slot.PhaseColor)
        << x;
}

TEST_F(RedrawTest, PhaseWrapDrawnAsDottedLineCrossesThePlot) {
  // The phase jumps from 179 to -179 between indices 499 and 500, and nowhere else.
  ResponseSlot slot = GridSlot(
      kKindFrd, [](int) { return 0.0; }, [](int k) { return k < 500 ? 179.0 : -179.0; });
  slot.MagHidden = 1;
  state.Slots[0] = slot;
  state.Switches.PhasePixels = 0;
  Draw_Box(state, canvas);
  // The line between the two columns of indices 499 and 500 spans 179 ... -179 degrees.
  int dots = 0, top = 262, bottom = 30;
  // The search starts with top and bottom at the opposite borders, so the first dot found moves
  // both.
  for (int x = ColumnOf(slot, 499); x <= ColumnOf(slot, 500); ++x)
    for (int y = 31; y < 262; ++y)
      if (canvas.Pixel(x, y) == slot.PhaseColor) {
        ++dots;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // 179 degrees lies on row 30 and -179 on row 261. Dotting every other pixel over that height
  // gives about 115 dots, so 100 leaves some slack.
  EXPECT_GT(dots, 100);
  EXPECT_LT(top, 35);
  EXPECT_GT(bottom, 255);
}

TEST_F(RedrawTest, RaisedCurveBreaksAboveTheTopAndResumesWithoutAJoin) {
  // 0 dB with a stretch at 5 dB; the offset of 1 dB lifts the stretch above the top (2 dB).
  ResponseSlot slot = GridSlot(
      kKindFrd, [](int k) { return k >= 400 && k < 500 ? 5.0 : 0.0; }, [](int) { return 0.0; });
  slot.PhaseHidden = 1;
  slot.OffsetDb = 1;
  // GridSlot has set Peak to 5 because of the stretch. Left so, the scale would rise and the
  // stretch would fit inside the plot.
  slot.Peak = 0;
  state.Slots[0] = slot;
  Draw_Box(state, canvas);
  ASSERT_EQ(state.DbScaleTop, 2);
  // The base level is 0 dB plus the offset of 1 dB, on row (2 - 1) * 232 / 40 + 30 = 35.8, which
  // is pixel row 35.
  const int row = ToPixel(MakeCurveRows(state, CurveKind::Magnitude).Row(1));
  EXPECT_EQ(canvas.Pixel(ColumnOf(slot, 300), row), slot.MagColor);
  EXPECT_EQ(canvas.Pixel(ColumnOf(slot, 600), row), slot.MagColor);
  // A straight join from index 399 to 500 would run along this very row, so an empty stretch
  // proves that the line was broken. The columns at the ends are left out because the curve stops
  // and resumes there.
  EXPECT_EQ(Count(row, slot.MagColor, ColumnOf(slot, 401), ColumnOf(slot, 498)), 0);
  // Rows 0 to 29 lie above the plot, where an unclipped stretch would show.
  for (int y = 0; y < 30; ++y) EXPECT_EQ(Count(y, slot.MagColor), 0) << y;
}

TEST_F(RedrawTest, OffsetShiftsMagnitudeButNeverImpedance) {
  state.Switches.ZLabelOn = 1;
  ResponseSlot zma = FlatSlot(kKindZma, 10, 0);
  zma.PhaseHidden = 1;
  // An offset wrongly applied to the impedance would move the curve from 10 to 30 ohm, the row
  // checked to be free of it below.
  zma.OffsetDb = 20;
  state.Slots[4] = zma;
  ResponseSlot frd = FlatSlot(kKindFrd, -20, 0);
  frd.PhaseHidden = 1;
  frd.OffsetDb = 10;
  frd.Peak = 0;
  state.Slots[0] = frd;
  Draw_Box(state, canvas);
  // Both slots use the same frequency grid, so one column serves for both curves.
  const int x = ColumnOf(zma, 500);
  EXPECT_EQ(canvas.Pixel(x, ToPixel(MakeCurveRows(state, CurveKind::Impedance).Row(10))), zma.MagColor);
  EXPECT_NE(canvas.Pixel(x, ToPixel(MakeCurveRows(state, CurveKind::Impedance).Row(30))), zma.MagColor);
  // The level is -20 dB and the offset 10 dB, so the curve belongs at -10 and must be gone from
  // -20.
  EXPECT_EQ(canvas.Pixel(x, ToPixel(MakeCurveRows(state, CurveKind::Magnitude).Row(-10))), frd.MagColor);
  EXPECT_NE(canvas.Pixel(x, ToPixel(MakeCurveRows(state, CurveKind::Magnitude).Row(-20))), frd.MagColor);
}

TEST_F(RedrawTest, CurvesFollowTheirLabelSwitches) {
  struct Case {
    int db, z, phase;
    bool frdMag, zmaMag, phases;
  } cases[] = {{1, 1, 1, true, true, true},
               {0, 1, 1, false, true, true},
               {1, 0, 1, true, false, true},
               {1, 1, 0, true, true, false}};
  // The phases are 135 and 45 degrees, rows 59 and 117, so the two phase curves can be counted
  // apart.
  ResponseSlot frd = FlatSlot(kKindFrd, -10, 90 + kPhase);
  frd.Peak = 0;
  ResponseSlot zma = FlatSlot(kKindZma, 10, kPhase);
  // The first case shows all curves. The others switch off one label each: dB hides the level, ohm
  // the impedance, and degrees the phases of both slots.
  for (const Case& c : cases) {
    state.Slots[0] = frd;
    state.Slots[4] = zma;
    state.Switches.DbLabelOn = c.db != 0;
    state.Switches.ZLabelOn = c.z != 0;
    state.Switches.PhaseLabelOn = c.phase != 0;
    Draw_Box(state, canvas);
    const int x = ColumnOf(frd, 500);
    EXPECT_EQ(canvas.Pixel(x, ToPixel(MakeCurveRows(state, CurveKind::Magnitude).Row(-10))) == frd.MagColor, c.frdMag)
        << c.db << c.z << c.phase;
    EXPECT_EQ(canvas.Pixel(x, ToPixel(MakeCurveRows(state, CurveKind::Impedance).Row(10))) == zma.MagColor, c.zmaMag)
        << c.db << c.z << c.phase;
    // The phase is judged by its count along the row, since a single column would not tell a curve
    // from a stray pixel.
    EXPECT_EQ(Count(ToPixel(MakeCurveRows(state, CurveKind::Phase).Row(90 + kPhase)), frd.PhaseColor) > 100, c.phases);
    EXPECT_EQ(Count(ToPixel(MakeCurveRows(state, CurveKind::Phase).Row(kPhase)), zma.PhaseColor) > 100, c.phases);
  }
}

// Three slots with the same flat level cover the same pixels, so the colour seen there tells which
// one was drawn last.
TEST_F(RedrawTest, HigherSlotIsDrawnOnTop) {
  for (int s : {0, 3, ResultSlot}) {
    ResponseSlot slot = FlatSlot(kKindFrd, -10, 0);
    slot.Peak = 0;
    slot.PhaseHidden = 1;
    // The slot number plus one is repeated in all three colour bytes, which gives each slot its
    // own grey.
    slot.MagColor = 0x010101u * static_cast<TColor>(s + 1);
    state.Slots[static_cast<std::size_t>(s)] = slot;
  }
  Draw_Box(state, canvas);
  const int row = ToPixel(MakeCurveRows(state, CurveKind::Magnitude).Row(-10));
  EXPECT_EQ(canvas.Pixel(ColumnOf(state.Slots[0], 500), row), state.Slots[ResultSlot].MagColor);
  // With the result slot unloaded, slot 3 has to appear and not slot 0, which shows that the order
  // holds among the remaining slots as well.
  state.Slots[ResultSlot].Loaded = 0;
  Draw_Box(state, canvas);
  EXPECT_EQ(canvas.Pixel(ColumnOf(state.Slots[0], 500), row), state.Slots[3].MagColor);
}

// Smoothed curves kept from the last redraw give what a first redraw of the changed state gives,
// whichever input changed between the two, including changes no caller announces.
TEST_F(RedrawTest, KeptSmoothedCurvesFollowEveryChangeOfTheirInputs) {
  // The scale changes the height of the level wave and the speed of the phase, so slots built with
  // different scales hold different data.
  const auto wavy = [](double scale) {
    return GridSlot(
        kKindFrd, [=](int k) { return scale * std::sin(k * 0.05) - 10; },
        [=](int k) { return std::fmod(k * 3.0 * scale, 360.0) - 180.0; });
  };
  struct Case {
    const char* name;
    std::function<void(PlotState&)> change;
  } cases[] = {
      {"a magnitude edited by the mouse", [](PlotState& s) { s.Slots[0].Magnitudes[500] += 8; }},
      {"a phase edited by the mouse", [](PlotState& s) { s.Slots[0].Phases[500] += 90; }},
      {"the smoothing index", [](PlotState& s) { s.Slots[0].SmoothingIndex = 2; }},
      {"the offset", [](PlotState& s) { s.Slots[0].OffsetDb = -6; }},
      {"the lower limit", [](PlotState& s) { s.Slots[0].Fmin = 300; }},
      {"the upper limit", [](PlotState& s) { s.Slots[0].Fmax = 3000; }},
      {"other data loaded into the slot", [&](PlotState& s) { s.Slots[0] = wavy(2); }},
      {"two slots swapped", [](PlotState& s) { std::swap(s.Slots[0], s.Slots[1]); }},
      {"the slot cleared", [](PlotState& s) { ReleaseArrays(s.Slots[0]); }},
  };
  // Each case starts from a new state and a new cache, so no change carries over into the next
  // one.
  for (const Case& c : cases) {
    PlotState changed;
    changed.Slots[0] = wavy(1);
    changed.Slots[1] = wavy(3);
    for (ResponseSlot& slot : changed.Slots) slot.SmoothingIndex = 6;
    // A colour of its own makes the swap of the two slots visible in the picture.
    changed.Slots[1].MagColor = 0x123456;
    SmoothedCurves kept;
    // This redraw fills the cache with curves of the unchanged data.
    Draw_Box(changed, canvas, kept);
    const std::vector<TColor> before = canvas.Raster();
    c.change(changed);
    // The same cache is handed in again without any notice of the change, so stale curves would be
    // painted here if the change went undetected.
    Draw_Box(changed, canvas, kept);
    DiagramCanvas first(629, 301, text);
    // The reference is drawn without the kept curves.
    Draw_Box(changed, first);
    // This guards the next check: if a change left the picture as it was, stale curves would pass
    // the comparison unnoticed.
    EXPECT_NE(first.Raster(), before) << c.name;
    EXPECT_EQ(canvas.Raster(), first.Raster()) << c.name;
  }
}

TEST_F(RedrawTest, PaintedLabelsLieUnderTheGrid) {
  // dB grid row of -10 dB: (2 + 10) * 232 / 40 + 30 = 99.6, row 99.
  const std::vector<PaintedLabel> labels{{"legend", 0x00AA00, 100, 90}};
  Draw_Box(state, canvas, &labels);
  // Row 95 lies inside the label and between grid rows, so the label's colour shows.
  EXPECT_EQ(canvas.Pixel(100, 95), 0x00AA00u);
  // The dots at columns 100 and 104 have to be painted over the label.
  EXPECT_EQ(canvas.Pixel(100, 99), state.Colors.DbGridColor);
  EXPECT_EQ(canvas.Pixel(104, 99), state.Colors.DbGridColor);
  EXPECT_EQ(text.Find("legend").at(0).background, state.Colors.BackgroundColor);

  // A redraw without labels must remove the earlier one, as the canvas is reused.
  Draw_Box(state, canvas);
  EXPECT_EQ(canvas.Pixel(100, 95), state.Colors.BackgroundColor);
}

// An offset of 1e300 dB puts the curve on a row that no int can hold, and converting such a double
// to int is undefined in C++. The loop over all rows shows that no pixel of the curve is painted.
TEST_F(RedrawTest, ExtremeOffsetDrawsNothingAndStaysDefined) {
  ResponseSlot slot = FlatSlot(kKindFrd, 0, 0);
  slot.PhaseHidden = 1;
  slot.OffsetDb = 1e300;
  state.Slots[0] = slot;
  Draw_Box(state, canvas);
  for (int y = 0; y < 301; ++y) EXPECT_EQ(Count(y, slot.MagColor), 0) << y;
}

}  // namespace
}  // namespace tonplot
