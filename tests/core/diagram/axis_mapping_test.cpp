/*
 * Checks how the diagram turns frequencies, levels, impedances and phases into pixels and back.
 * Margins come first, since they set the plot's borders; the top of the dB scale follows from the
 * highest peak on show; the mappings then rest on both. With the default margins the plot spans
 * columns 34 to 599 and rows 30 to 262, which is where most expected numbers below come from.
 */
#include "core/diagram/axis_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/diagram/diagram_layout.h"
#include "core/diagram/scale_ticks.h"

namespace tonplot {
namespace {

// A slot that takes part in the peak search only through these fields.
ResponseSlot PeakSlot(char kind, bool loaded, double peak, bool magHidden = false) {
  ResponseSlot slot;
  slot.Kind = kind;
  slot.Loaded = loaded;
  slot.Peak = peak;
  slot.MagHidden = magHidden;
  return slot;
}

// The state after a redraw with the default switches: 34/30 margins.
PlotState DefaultDrawnState() {
  // The margins must be chosen before any mapping is asked for, because the mappings take the
  // plot's borders from Geometry.
  PlotState s;
  ChooseMargins(s.Switches, s.Geometry);
  return s;
}

TEST(ChooseMarginsTest, TwoLabelColumnsOnlyWithDbAndOhmLabels) {
  struct Case {
    int db, z, left, dbRight;
  } cases[] = {{1, 1, 64, 60}, {1, 0, 34, 30}, {0, 1, 34, 30}, {0, 0, 34, 30}};
  for (const Case& c : cases) {
    PlotState s;
    s.Switches.DbLabelOn = c.db != 0;
    s.Switches.ZLabelOn = c.z != 0;
    ChooseMargins(s.Switches, s.Geometry);
    EXPECT_EQ(s.Geometry.MarginLeft, c.left) << c.db << c.z;
    EXPECT_EQ(s.Geometry.DbLabelRight, c.dbRight) << c.db << c.z;
    // The right border stays at column 599, so a wider left margin takes its room from the plot:
    // 599 - 64 is 535 and 599 - 34 is 565.
    EXPECT_EQ(s.Geometry.PlotWidth(), c.left == 64 ? 535 : 565);
  }
}

// The scales share their steps up to a span of 100 and part above it: at 100.5 the dB scale is
// back at 10 while the ohm scale goes on to 300. Below 1, and for NaN, both give 10.
TEST(LabelStepTest, RangeBoundariesOfTheDbAndOhmScales) {
  struct Case {
    double span;
    int dbStep, ohmStep;
  } cases[] = {{0.5, 10, 10},    {1, 5, 5},      {6.99, 5, 5},   {7, 10, 10},     {14.9, 10, 10},  {15, 25, 25},
               {29.9, 25, 25},   {30, 50, 50},   {69.9, 50, 50}, {70, 100, 100},  {100, 100, 100}, {100.5, 10, 100},
               {149.9, 10, 100}, {150, 10, 250}, {300, 10, 250}, {300.5, 10, 10}, {NAN, 10, 10}};
  for (const Case& c : cases) {
    EXPECT_EQ(DbLabelStep(c.span), c.dbStep) << c.span;
    EXPECT_EQ(LabelStep(c.span, ZMaxLow, ZMaxHigh), c.ohmStep) << c.span;
  }
}

TEST(DbScaleTopTest, PeakRoundedUpToTheScale) {
  // The peak goes up to a whole number and then gains headroom that depends on the range: 93.4
  // becomes 94, plus 2 for a range of 40, 1 for 20, 0 for 5 and 5 for 70. Up means towards
  // positive, so -3.2 becomes -3 and then -1. A peak of -100 gives the 2 that a peak of 0 would.
  struct Case {
    double peak;
    double range;
    double top;
  } cases[] = {{93.4, 40, 96}, {93.4, 20, 95}, {93.4, 5, 94}, {93.4, 70, 99},
               {-3.2, 40, -1}, {-100, 40, 2},  {-150, 10, 0}};
  for (const Case& c : cases) {
    PlotState s;
    s.DbRange = c.range;
    s.Slots[1].Kind = kKindFrd;
    s.Slots[1].Loaded = 1;
    s.Slots[1].Peak = c.peak;
    EXPECT_EQ(LayoutDiagram(s, 629, 301).DbScaleTop, c.top) << "peak " << c.peak << " range " << c.range;
  }
}

// The three slots at 99 are each left out for a different reason: hidden, not loaded, or of the
// impedance kind. The result slot takes part like the others, and its offset of 30 dB is not added
// to its peak.
TEST(DbScaleTopTest, OnlyShownLoadedFrdPeaksCount) {
  PlotState s;
  s.Slots[0] = PeakSlot(kKindFrd, 1, 80.2);
  s.Slots[2] = PeakSlot(kKindFrd, 1, 99.0, 1);
  s.Slots[3] = PeakSlot(kKindFrd, 0, 99.0);
  s.Slots[4] = PeakSlot(kKindZma, 1, 99.0);
  s.Slots[ResultSlot] = PeakSlot(kKindFrd, 1, 85.5);
  s.Slots[ResultSlot].OffsetDb = 30;
  EXPECT_EQ(FindDbScalePeak(s.Slots), 85.5);
  EXPECT_EQ(RoundDbScaleTop(85.5, s.Switches, s.DbRange), 88.0);
}

TEST(DbScaleTopTest, WithoutDbLabelsThePeakStaysUnrounded) {
  PlotState s;
  s.Switches.DbLabelOn = 0;
  s.Slots[0] = PeakSlot(kKindFrd, 1, 93.4);
  EXPECT_EQ(LayoutDiagram(s, 629, 301).DbScaleTop, 93.4);
}

TEST(ForwardMappingTest, DefaultFrequencyAxis) {
  const PlotState s = DefaultDrawnState();
  EXPECT_DOUBLE_EQ(FrequencyToX(s, 20), 34.0);
  EXPECT_DOUBLE_EQ(FrequencyToX(s, 20000), 599.0);
  // 632.456 Hz is close to the square root of 20 times 20000, the middle of a logarithmic axis, so
  // it lands halfway between 34 and 599. ToPixel then cuts 316.5 down to 316.
  EXPECT_NEAR(FrequencyToX(s, 632.456), 316.5, 0.01);
  EXPECT_EQ(ToPixel(FrequencyToX(s, 632.456)), 316);
  // Grid lines sit a little right of the curve mapping of the same frequency.
  EXPECT_GT(GridLineX(s, 20), FrequencyToX(s, 20));
  EXPECT_NEAR(GridLineX(s, 20), 34.04, 0.01);
}

TEST(ForwardMappingTest, VerticalScalesSpanThePlot) {
  PlotState s = DefaultDrawnState();
  s.DbScaleTop = 2;
  EXPECT_DOUBLE_EQ(DbToYGrid(s, 2), 30.0);
  EXPECT_DOUBLE_EQ(DbToYGrid(s, -38), 262.0);
  EXPECT_NEAR(MakeCurveRows(s, CurveKind::Magnitude).Row(-38), 262.0, 1e-9);
  EXPECT_DOUBLE_EQ(OhmToYGrid(s, 40), 30.0);
  EXPECT_DOUBLE_EQ(MakeCurveRows(s, CurveKind::Impedance).Row(0), 262.0);
  EXPECT_DOUBLE_EQ(MakeCurveRows(s, CurveKind::Phase).Row(180), 30.0);
  EXPECT_DOUBLE_EQ(MakeCurveRows(s, CurveKind::Phase).Row(0), 146.0);
  EXPECT_DOUBLE_EQ(MakeCurveRows(s, CurveKind::Phase).Row(-180), 262.0);
  // Grid rows count degrees down from the top, so m = 0 is the row of 180 degrees and m = 360 that
  // of -180.
  for (int m = 0; m <= 360; m += 30)
    EXPECT_DOUBLE_EQ(DegreeGridRow(s, m), MakeCurveRows(s, CurveKind::Phase).Row(180 - m)) << m;
}

TEST(InverseMappingTest, ReadBackAtTheBorders) {
  PlotState s = DefaultDrawnState();
  s.DbScaleTop = 96;
  EXPECT_DOUBLE_EQ(XToFrequency(s, 34), 20.0);
  EXPECT_NEAR(XToFrequency(s, 599), 20000.0, 1e-9);
  EXPECT_DOUBLE_EQ(YToDb(s, 30), 96.0);
  // The bottom row is the top less the range of 40 dB: 96 - 40 is 56.
  EXPECT_DOUBLE_EQ(YToDb(s, 262), 56.0);
  EXPECT_DOUBLE_EQ(YToDeg(s, 146), 0.0);
  EXPECT_DOUBLE_EQ(YToDeg(s, 30), 180.0);
  EXPECT_DOUBLE_EQ(YToOhm(s, 262), 0.0);
  EXPECT_DOUBLE_EQ(YToOhm(s, 30), 40.0);
}

// Converting a double that does not fit into an int is undefined in C++, so such values get a
// fixed pixel instead. The test is made on the truncated value: 2147483647.9 still fits,
// 2147483648.0 does not. That fixed pixel must lie outside the plot both as a column and as a row.
TEST(ToPixelTest, TruncatesAndMapsWhatDoesNotFitOffThePlot) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double r;
    int px;
  } cases[] = {{99.99, 99},
               {-0.5, 0},
               {-1.7, -1},
               {2147483647.9, 2147483647},
               {-2147483648.9, INT32_MIN},
               {2147483648.0, kOffPlotPixel},
               {-2147483649.0, kOffPlotPixel},
               {1e300, kOffPlotPixel},
               {-1e300, kOffPlotPixel},
               {nan, kOffPlotPixel},
               {inf, kOffPlotPixel},
               {-inf, kOffPlotPixel}};
  for (const Case& c : cases) EXPECT_EQ(ToPixel(c.r), c.px) << c.r;
  const PlotState s = DefaultDrawnState();
  EXPECT_FALSE(InsidePlot(s, kOffPlotPixel, 100));
  EXPECT_FALSE(InsidePlot(s, 100, kOffPlotPixel));
}

// Truncation comes before the border test, so a fraction past the last column or row still counts
// as inside: 599.7 becomes 599 and 262.9 becomes 262. On the near side it works the other way, and
// 33.9 becomes 33, outside.
TEST(InsidePlotTest, AllFourBordersIncluded) {
  const PlotState s = DefaultDrawnState();
  struct Case {
    double x, y;
    bool inside;
  } cases[] = {{34, 30, true},     {599, 262, true},   {599.7, 100, true}, {600.0, 100, false},
               {33.9, 100, false}, {100, 29.5, false}, {100, 262.9, true}, {100, 263, false}};
  for (const Case& c : cases) EXPECT_EQ(InsidePlot(s, ToPixel(c.x), ToPixel(c.y)), c.inside) << c.x << "," << c.y;
}

}  // namespace
}  // namespace tonplot
