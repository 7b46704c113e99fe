#include "core/interaction/cursor_readout.h"

#include <gtest/gtest.h>

namespace tonplot {
namespace {

// The state a first redraw leaves with no response loaded: margin 34, dB scale top 2.
PlotState DefaultDrawnState() {
  PlotState s;
  s.Geometry.MarginLeft = 34;
  s.Geometry.DbLabelRight = 30;
  s.DbScaleTop = 2.0;
  return s;
}

TEST(CursorReadout, InsidePanelTextsAtTheBordersAndBetween) {
  struct Case {
    const char* name;
    int X;
    int Y;
    const char* freq;
    const char* mag;
    const char* phase;
  };
  // Plot 34..599 x 30..262, PlotHeight 232 (middle row 146), dB from 2 down to -38.
  const Case cases[] = {
      {"top-left corner", 34, 30, "20.0 Hz", "2.0 dB", "180 deg"},
      {"bottom-right corner", 599, 262, "20000.0 Hz", "-38.0 dB", "-180 deg"},
      {"middle row", 316, 146, "628.6 Hz", "-18.0 dB", "0 deg"},
      {"one row below the middle", 316, 147, "628.6 Hz", "-18.2 dB", "-2 deg"},
  };
  const PlotState s = DefaultDrawnState();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CursorReadout r = ReadCursor(s, c.X, c.Y);
    EXPECT_TRUE(r.inside);
    EXPECT_EQ(r.texts.Freq, c.freq);
    EXPECT_EQ(r.texts.Mag, c.mag);
    EXPECT_EQ(r.texts.Phase, c.phase);
    // The ohm labels are off by default: that panel is left as it stands.
    EXPECT_FALSE(r.texts.Imp.has_value());
  }
}

TEST(CursorReadout, ImpedanceFollowsZMaxWhenTheOhmLabelsAreOn) {
  PlotState s = DefaultDrawnState();
  s.Switches.ZLabelOn = 1;
  s.Geometry.MarginLeft = 64;
  EXPECT_EQ(ReadCursor(s, 64, 30).texts.Imp, "40.0 Ohm");
  EXPECT_EQ(ReadCursor(s, 64, 262).texts.Imp, "0.0 Ohm");
  s.ZMax = 300.0;
  EXPECT_EQ(ReadCursor(s, 64, 146).texts.Imp, "150.0 Ohm");
}

TEST(CursorReadout, OnePixelOutsideShowsTheIdleTextsWhateverTheSwitches) {
  PlotState s = DefaultDrawnState();
  s.Switches.HzLabelOn = 0;
  s.Switches.ZLabelOn = 0;
  const struct { int X, Y; } outside[] = {{33, 100}, {600, 100}, {100, 29}, {100, 263}};
  for (const auto& p : outside) {
    SCOPED_TRACE(::testing::Message() << p.X << "," << p.Y);
    const CursorReadout r = ReadCursor(s, p.X, p.Y);
    EXPECT_FALSE(r.inside);
    EXPECT_EQ(r.texts.Freq, "Frequency");
    EXPECT_EQ(r.texts.Mag, "Magnitude");
    EXPECT_EQ(r.texts.Phase, "Phase");
    EXPECT_EQ(r.texts.Imp, "Impedance");
  }
}

TEST(CursorReadout, ASwitchedOffQuantityHasNoTextButTheReadingKeepsItsValue) {
  PlotState s = DefaultDrawnState();
  s.Switches.HzLabelOn = 0;
  s.Switches.DbLabelOn = 0;
  s.Switches.PhaseLabelOn = 0;
  const CursorReadout r = ReadCursor(s, 599, 30);
  EXPECT_TRUE(r.inside);
  EXPECT_FALSE(r.texts.Freq.has_value());
  EXPECT_FALSE(r.texts.Mag.has_value());
  EXPECT_FALSE(r.texts.Phase.has_value());
  // Mouse editing needs the frequency under the pointer even with the frequency labels off.
  EXPECT_NEAR(r.reading.frequency, 20000.0, 1e-6);
  EXPECT_DOUBLE_EQ(r.reading.level, 2.0);
  EXPECT_DOUBLE_EQ(r.reading.phase, 180.0);
  EXPECT_DOUBLE_EQ(r.reading.impedance, 40.0);
}

TEST(CursorReadout, TheLevelFollowsTheScaleTopOfTheLastRedraw) {
  PlotState s = DefaultDrawnState();
  const std::string before = *ReadCursor(s, 100, 100).texts.Mag;
  s.DbScaleTop = 96.0;  // a response with a 93.4 dB peak drawn at a 40 dB range
  const std::string after = *ReadCursor(s, 100, 100).texts.Mag;
  EXPECT_EQ(before, "-10.1 dB");
  EXPECT_EQ(after, "83.9 dB");
}

}  // namespace
}  // namespace tonplot
