/*
 * Checks the tick lists of the frequency, dB, ohm and degree scales as plain data, with nothing
 * drawn. A test sets up a state, runs it through LaidOut so that the margins and scale limits are
 * those of a redraw, and then compares the values, texts and positions of the ticks. Positions are
 * compared as doubles, before any rounding to pixels.
 */
#include "core/diagram/scale_ticks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/diagram/axis_mapping.h"
#include "core/diagram/diagram_layout.h"

namespace tonplot {
namespace {

// Lists labelled and unlabelled ticks alike, unlike Texts.
std::vector<double> Values(const std::vector<Tick>& ticks) {
  std::vector<double> out;
  for (const Tick& t : ticks) out.push_back(t.value);
  return out;
}

// Skips ticks that carry a mark but no text, so the result can be shorter than that of Values.
std::vector<std::string> Texts(const std::vector<Tick>& ticks) {
  std::vector<std::string> out;
  for (const Tick& t : ticks)
    if (!t.text.empty()) out.push_back(t.text);
  return out;
}

// The state after the layout step of a default-sized redraw.
PlotState LaidOut(PlotState s) {
  // The tick functions read the layout from the state, so it has to be stored there before they
  // are called.
  s.SetLayout(LayoutDiagram(s, 629, 301));
  return s;
}

TEST(FrequencyTicks, MarksAndLabelsOfTheShownRange) {
  // A view from 5.5 Hz still lists the mark at 5, while one from 25.9 Hz starts at 30. Marks can
  // stand without a label: 2000 is in the first list of marks but not among its labels.
  struct Case {
    double fmin, fmax;
    std::vector<double> marks;
    std::vector<std::string> labels;
  } cases[] = {
      {20,
       20000,
       {20,  30,  40,  50,   60,   70,   80,   90,   100,  200,  300,  400,  500,   600,
        700, 800, 900, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 20000},
       {"20", "50", "100", "200", "500", "1000", "5000", "10000", "20000"}},
      {5.5, 30, {5, 6, 7, 8, 9, 10, 20, 30}, {"5", "10", "20"}},
      {25.9, 100, {30, 40, 50, 60, 70, 80, 90, 100}, {"50", "100"}},
      {9000, 50000, {9000, 10000, 20000, 30000, 40000, 50000}, {"10000", "20000", "50000"}},
      {10001, 19999.9, {}, {}},  // the next mark above 10001 lies past the range
  };
  for (const Case& c : cases) {
    PlotState s;
    s.ViewFreqMin = c.fmin;
    s.ViewFreqMax = c.fmax;
    s = LaidOut(s);
    const std::vector<Tick> ticks = FrequencyTicks(s);
    EXPECT_EQ(Values(ticks), c.marks) << c.fmin;
    EXPECT_EQ(Texts(ticks), c.labels) << c.fmin;
    // A tick has to stand exactly where the grid line of its value is drawn.
    for (const Tick& t : ticks) EXPECT_EQ(t.pixel, GridLineX(s, t.value)) << t.value;
  }
}

TEST(FrequencyTicks, TheWholeGridIsLabelledFrom5HzTo50kHz) {
  PlotState s;
  s.ViewFreqMin = 5;
  s.ViewFreqMax = 50000;
  // Between 1000 and 10000 only 5000 is labelled.
  EXPECT_EQ(Texts(FrequencyTicks(LaidOut(s))), (std::vector<std::string>{"5", "10", "20", "50", "100", "200", "500",
                                                                         "1000", "5000", "10000", "20000", "50000"}));
}

TEST(DbTicks, LabelsFollowTheScaleTop) {
  struct Case {
    double peak;  // below -100 for no loaded slot
    double range;
    std::vector<std::string> labels;
  } cases[] = {
      {-200, 40, {"-35.0", "-30.0", "-25.0", "-20.0", "-15.0", "-10.0", "-5.0", "0.0"}},
      {93.4, 40, {"60.0", "65.0", "70.0", "75.0", "80.0", "85.0", "90.0", "95.0"}},
      {93.4, 5, {"89.0", "89.5", "90.0", "90.5", "91.0", "91.5", "92.0", "92.5", "93.0", "93.5", "94.0"}},
      // 40.3 dB below the top 96 starts off the 0.25 steps that meet a multiple of 5 dB.
      {93.4, 40.3, {}},
      {93.4, 40.5, {"60.0", "65.0", "70.0", "75.0", "80.0", "85.0", "90.0", "95.0"}},
      // A level too large for a tenth count in an int gets no label, and the walk still ends.
      {1e20, 40, {}},
      {1.7e308, 40, {}},
  };
  // The walk over the scale goes in steps of 0.25 dB from its lower end. With a range of 40.5 it
  // starts at 96 - 40.5 = 55.5 and meets 60 after 18 steps. From 96 - 40.3 = 55.7 it passes 59.95
  // and 60.2 and never meets a multiple of 5. At 1e20 a double is too coarse for an added 0.25 to
  // change it.
  for (const Case& c : cases) {
    PlotState s;
    s.DbRange = c.range;
    s.Slots[0].Kind = kKindFrd;
    // With no slot loaded the top is 2 dB, so a range of 40 reaches down to -38 and the first
    // label is -35.
    s.Slots[0].Loaded = c.peak > -100;
    s.Slots[0].Peak = c.peak;
    s = LaidOut(s);
    const std::vector<Tick> ticks = DbTicks(s);
    EXPECT_EQ(Texts(ticks), c.labels) << "peak " << c.peak << " range " << c.range;
    for (const Tick& t : ticks) EXPECT_EQ(t.pixel, DbToYGrid(s, t.value)) << t.text;
  }
}

TEST(OhmTicks, StepsOfTheLadderFromZeroToZMax) {
  // The step grows with ZMax: 0.5 ohm for 3, 5 ohm for 40 and 25 ohm for 300, which gives 7, 9 and
  // 13 labels.
  struct Case {
    double zmax;
    std::vector<std::string> labels;
  } cases[] = {
      {3, {"0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0"}},
      {40, {"0.0", "5.0", "10.0", "15.0", "20.0", "25.0", "30.0", "35.0", "40.0"}},
      {300,
       {"0.0", "25.0", "50.0", "75.0", "100.0", "125.0", "150.0", "175.0", "200.0", "225.0", "250.0", "275.0",
        "300.0"}},
  };
  for (const Case& c : cases) {
    PlotState s;
    s.ZMax = c.zmax;
    s = LaidOut(s);
    const std::vector<Tick> ticks = OhmTicks(s);
    EXPECT_EQ(Texts(ticks), c.labels) << c.zmax;
    // Stops the test before front and back are called, which is undefined on an empty vector.
    ASSERT_FALSE(ticks.empty());
    // 0 ohm stands on the bottom border, ZMax on the top one.
    EXPECT_EQ(ticks.front().pixel, 262.0) << c.zmax;
    EXPECT_EQ(ticks.back().pixel, 30.0) << c.zmax;
  }
}

TEST(DegreeTicks, EveryThirtyDegreesTopToBottom) {
  const std::vector<Tick> ticks = DegreeTicks(LaidOut(PlotState{}));
  EXPECT_EQ(Texts(ticks), (std::vector<std::string>{"180", "150", "120", "90", "60", "30", "0", "-30", "-60", "-90",
                                                    "-120", "-150", "-180"}));
  // An assert, since the indexing below needs the thirteen ticks to exist.
  ASSERT_EQ(ticks.size(), 13u);
  EXPECT_EQ(ticks.front().pixel, 30.0);
  EXPECT_EQ(ticks[6].value, 0.0);
  // The middle tick is 0 degrees, halfway between the borders: (30 + 262) / 2 = 146.
  EXPECT_EQ(ticks[6].pixel, 146.0);
  EXPECT_EQ(ticks.back().pixel, 262.0);
}

}  // namespace
}  // namespace tonplot
