/*
 * Redraws the diagram with a text renderer that records each text it is asked to draw, then checks
 * the scales in two ways: labels and captions by their recorded positions, and marks, grid dots
 * and borders by their pixels. Expected labels mostly come from the tick functions, which ties the
 * painting to the same tick lists. Those functions and the margins depend on the layout that
 * Draw_Box writes into the state, so they are read after Redraw.
 */
#include "core/diagram/scales.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/diagram/axis_mapping.h"
#include "core/diagram/redraw.h"
#include "core/diagram/scale_ticks.h"
#include "support/fake_text_renderer.h"

namespace tonplot {
namespace {

using testing::FakeTextRenderer;

// Fixture holding the state, the text recorder and the canvas that draws through it. Tests change
// the state, call Redraw and then read the recorder and the raster.
class ScalesTest : public ::testing::Test {
 protected:
  PlotState state;
  FakeTextRenderer text;
  DiagramCanvas canvas{629, 301, text};

  void Redraw() {
    // Without this the texts of earlier redraws would stay in the list, and counts of a label
    // would grow with each call.
    text.drawn.clear();
    Draw_Box(state, canvas);
  }

  // Texts drawn at column x (or ending at column right), in drawing order.
  std::vector<std::string> TextsAtX(int x) const {
    // Finds left-aligned columns, such as the degree labels at column 603.
    std::vector<std::string> out;
    for (const auto& d : text.drawn)
      if (d.x == x) out.push_back(d.text);
    return out;
  }
  std::vector<std::string> TextsEndingAt(int right) const {
    // Finds right-aligned columns. The fake renderer gives characters a fixed width, so the right
    // edge is x plus the width times the number of characters.
    std::vector<std::string> out;
    for (const auto& d : text.drawn)
      if (d.x + FakeTextRenderer::kCharWidth * static_cast<int>(d.text.size()) == right) out.push_back(d.text);
    return out;
  }
  std::vector<std::string> FrequencyLabels() const {
    // Frequency labels are recognised by their row, 268, which lies below the plot's bottom border
    // at 262.
    std::vector<std::string> out;
    for (const auto& d : text.drawn)
      if (d.y == 268) out.push_back(d.text);
    return out;
  }
  // Columns of row 260 holding a frequency mark (the frame of the image excluded).
  std::set<int> MarkColumns() const {
    // Row 260 lies two rows above the bottom border, where even the short marks drawn without grid
    // lines reach. Columns 0 and 628 belong to the image frame and are skipped.
    std::set<int> cols;
    for (int x = 1; x < 628; ++x)
      if (canvas.Pixel(x, 260) == state.Colors.DbGridColor) cols.insert(x);
    return cols;
  }
};

TEST_F(ScalesTest, DefaultFrameAndBorder) {
  Redraw();
  const TColor grid = state.Colors.DbGridColor, bg = state.Colors.BackgroundColor;
  // Columns 34 and 599 are the plot's side borders, columns 0 and 628 the frame of the image.
  for (int y : {31, 115, 203, 261}) {
    EXPECT_EQ(canvas.Pixel(34, y), grid) << y;
    EXPECT_EQ(canvas.Pixel(599, y), grid) << y;
    EXPECT_EQ(canvas.Pixel(0, y), grid) << y;
    EXPECT_EQ(canvas.Pixel(628, y), grid) << y;
  }
  for (int x : {35, 301, 597}) {
    EXPECT_EQ(canvas.Pixel(x, 30), grid) << x;
    EXPECT_EQ(canvas.Pixel(x, 262), grid) << x;
    EXPECT_EQ(canvas.Pixel(x, 0), grid) << x;
    EXPECT_EQ(canvas.Pixel(x, 300), grid) << x;
  }
  // These four pixels lie right beside a border line, one for each side, so a border drawn too
  // thick would show.
  EXPECT_EQ(canvas.Pixel(301, 31), bg);
  EXPECT_EQ(canvas.Pixel(33, 115), bg);
  EXPECT_EQ(canvas.Pixel(600, 115), bg);
  EXPECT_EQ(canvas.Pixel(301, 263), bg);
}

TEST_F(ScalesTest, FrequencyMarksAndLabelsArePaintedAtTheirTicks) {
  struct Case {
    double fmin, fmax;
  } cases[] = {{20, 20000}, {5, 20000}, {25, 2000}, {20, 50000}};
  for (const Case& c : cases) {
    state.ViewFreqMin = c.fmin;
    state.ViewFreqMax = c.fmax;
    Redraw();
    // The marked columns of row 260 are the ticks' and the plot border's, no others.
    std::set<int> expectedColumns{state.Geometry.MarginLeft, 629 - state.Geometry.MarginRight};
    std::vector<std::string> labels;
    for (const Tick& tick : FrequencyTicks(state)) {
      const int px = ToPixel(tick.pixel);
      expectedColumns.insert(px);
      // The column was added before this test, because a tick without text still has its mark.
      if (tick.text.empty()) continue;
      labels.push_back(tick.text);
      const auto drawn = text.Find(tick.text);
      ASSERT_FALSE(drawn.empty()) << tick.text;
      // The label is centred: its box starts half its width to the left of the tick.
      EXPECT_EQ(drawn.back().x, px - FakeTextRenderer::kCharWidth * static_cast<int>(tick.text.size()) / 2);
    }
    EXPECT_EQ(FrequencyLabels(), labels) << c.fmin;
    // Both sides are sets, so a tick that falls on a border column counts once.
    EXPECT_EQ(MarkColumns(), expectedColumns) << c.fmin;
  }
}

TEST_F(ScalesTest, TicksInsteadOfGridLinesWhenHzScaleIsOff) {
  state.Switches.HzScaleOn = 0;
  Redraw();
  const int px = ToPixel(GridLineX(state, 1000));
  // The short mark covers rows 261 and 260, right above the bottom border. Row 259 and the rest of
  // the column stay background.
  EXPECT_EQ(canvas.Pixel(px, 261), state.Colors.DbGridColor);
  EXPECT_EQ(canvas.Pixel(px, 260), state.Colors.DbGridColor);
  EXPECT_EQ(canvas.Pixel(px, 259), state.Colors.BackgroundColor);
  EXPECT_EQ(canvas.Pixel(px, 100), state.Colors.BackgroundColor);
}

TEST_F(ScalesTest, DbLabelsArePaintedRightAlignedOnTheirRows) {
  state.Slots[0].Kind = kKindFrd;
  state.Slots[0].Loaded = 1;
  state.Slots[0].Peak = 93.4;
  // With the dB grid off, the pixel read at column 36 below comes from the tick and not from a
  // grid dot.
  state.Switches.DbScaleOn = 0;
  Redraw();
  const std::vector<Tick> ticks = DbTicks(state);
  // The labels for this peak run from 60 to 95 in steps of 5, which makes eight.
  ASSERT_EQ(ticks.size(), 8u);
  std::vector<std::string> texts;
  for (const Tick& tick : ticks) {
    texts.push_back(tick.text);
    const auto drawn = text.Find(tick.text);
    // Each label is drawn once. The degree scale has a 60 and a 90 as well, but without the
    // decimal, and Find compares whole texts.
    ASSERT_EQ(drawn.size(), 1u) << tick.text;
    // Half the text height is taken off so that the label is centred on its row.
    EXPECT_EQ(drawn[0].y, ToPixel(tick.pixel - FakeTextRenderer::kHeight / 2)) << tick.text;
    // A tick three pixels into the plot from the left border.
    EXPECT_EQ(canvas.Pixel(36, ToPixel(tick.pixel)), state.Colors.DbGridColor) << tick.text;
  }
  // The dB caption is missing from this column because its right edge does not lie on 30, unlike
  // that of the Ohm caption.
  EXPECT_EQ(TextsEndingAt(30), texts);
}

TEST_F(ScalesTest, NoDbMarkWithoutALabel) {
  state.Slots[0].Kind = kKindFrd;
  state.Slots[0].Loaded = 1;
  state.Slots[0].Peak = 93.4;
  // Frequency and degree marks use the same colour as the dB marks, so both scales are switched
  // off to leave the dB marks as the only ones to count.
  state.Switches.HzLabelOn = 0;
  state.Switches.PhaseLabelOn = 0;
  // A range of 40.5 dB gives labels and has to give marks. A range of 40.3 gives no labels, so the
  // plot must stay empty.
  for (double range : {40.5, 40.3}) {
    state.DbRange = range;
    Redraw();
    int dots = 0;
    // The loops cover the inside of the plot without its border lines, which have the same colour.
    for (int y = 31; y < 262; ++y)
      for (int x = state.Geometry.MarginLeft + 1; x < 599; ++x) dots += canvas.Pixel(x, y) == state.Colors.DbGridColor;
    if (range == 40.3) EXPECT_EQ(dots, 0);
    else EXPECT_GT(dots, 0);
  }
}

// A file may hold absurd levels; the scale then has no labels and the redraw still ends.
TEST_F(ScalesTest, HugePeakGivesNoDbLabels) {
  for (double peak : {1e20, 1.7e308}) {
    state.Slots[0].Kind = kKindFrd;
    state.Slots[0].Loaded = 1;
    state.Slots[0].Peak = peak;
    Redraw();
    // The labels are gone, but the caption checked next stays.
    EXPECT_TRUE(TextsEndingAt(30).empty()) << peak;
    EXPECT_EQ(text.Find("dB").size(), 1u);
  }
}

TEST_F(ScalesTest, OhmLabelsArePaintedFromTheTicks) {
  struct Case {
    double zmax;
  } cases[] = {{40}, {300}};
  state.Switches.ZLabelOn = 1;
  for (const Case& c : cases) {
    state.ZMax = c.zmax;
    Redraw();
    // The caption is drawn before its labels and ends at the same column, so it comes first in the
    // list.
    std::vector<std::string> expected{"Ohm"};
    for (const Tick& tick : OhmTicks(state)) expected.push_back(tick.text);
    EXPECT_EQ(TextsEndingAt(30), expected) << c.zmax;
    // The 0.0 label is centred on the bottom border.
    EXPECT_EQ(text.Find("0.0").back().y, 262 - FakeTextRenderer::kHeight / 2);
  }
}

TEST_F(ScalesTest, BothLabelColumnsMoveThePlot) {
  state.Switches.ZLabelOn = 1;
  state.Switches.ZScaleOn = 1;
  Redraw();
  // The second column of labels takes 30 more columns than the default margin of 34. The ohm
  // labels keep their right edge at 30 and the dB labels move to 60.
  EXPECT_EQ(state.Geometry.MarginLeft, 64);
  EXPECT_EQ(TextsEndingAt(60).size(), 8u);
  EXPECT_EQ(TextsEndingAt(30).size(), 10u);  // "Ohm" and nine labels
  const auto db = text.Find("dB");
  ASSERT_EQ(db.size(), 1u);
  // The caption ends one column further right than the dB labels below it.
  EXPECT_EQ(db[0].x + 2 * FakeTextRenderer::kCharWidth, 61);
  // The left border has moved along with the margin.
  EXPECT_EQ(canvas.Pixel(64, 100), state.Colors.DbGridColor);
  // Ohm grid row of 20 ohm: (40 - 20) * 232 / 40 + 30 = 146.
  EXPECT_EQ(canvas.Pixel(68, 146), state.Colors.OhmGridColor);
  EXPECT_EQ(canvas.Pixel(69, 146), state.Colors.BackgroundColor);

  // Switching the ohm labels off has to give the space back, although the ohm grid is still
  // switched on.
  state.Switches.ZLabelOn = 0;
  Redraw();
  EXPECT_EQ(state.Geometry.MarginLeft, 34);
  EXPECT_EQ(state.Geometry.DbLabelRight, 30);
}

TEST_F(ScalesTest, MarginsStayWhenFrequencyLabelsAreOff) {
  // This first redraw sets the margins that the second one has to keep. With frequency labels off,
  // switching on the ohm labels must not move the plot.
  Redraw();
  state.Switches.HzLabelOn = 0;
  state.Switches.ZLabelOn = 1;
  Redraw();
  EXPECT_EQ(state.Geometry.MarginLeft, 34);
  EXPECT_EQ(state.Geometry.DbLabelRight, 30);
  EXPECT_TRUE(FrequencyLabels().empty());
}

TEST_F(ScalesTest, DegreeLabelsAndTheZeroRow) {
  Redraw();
  // The caption shares the left edge of the labels, column 603, and is drawn before them.
  std::vector<std::string> expected{"deg"};
  for (const Tick& tick : DegreeTicks(state)) expected.push_back(tick.text);
  EXPECT_EQ(TextsAtX(603), expected);
  // The dB scale writes its zero as 0.0, so this text belongs to the degree scale alone.
  const auto zero = text.Find("0");
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(zero[0].y, 146 - FakeTextRenderer::kHeight / 2);
  // A tick three pixels into the plot from the right border.
  EXPECT_EQ(canvas.Pixel(598, 146), state.Colors.DbGridColor);
  EXPECT_EQ(canvas.Pixel(597, 146), state.Colors.DbGridColor);
  EXPECT_EQ(canvas.Pixel(596, 146), state.Colors.BackgroundColor);

  state.Switches.PhaseScaleOn = 1;
  Redraw();
  // Column 596 was background before the switch and now holds a grid dot. Column 37 stays empty,
  // since the row is dotted and not solid.
  EXPECT_EQ(canvas.Pixel(36, 146), state.Colors.DegGridColor);
  EXPECT_EQ(canvas.Pixel(596, 146), state.Colors.DegGridColor);
  EXPECT_EQ(canvas.Pixel(37, 146), state.Colors.BackgroundColor);
}

TEST_F(ScalesTest, LabelSwitchOffRemovesCaptionLabelsAndMarks) {
  state.Switches.DbLabelOn = 0;
  state.Switches.PhaseLabelOn = 0;
  Redraw();
  EXPECT_TRUE(text.Find("dB").empty());
  EXPECT_TRUE(text.Find("deg").empty());
  EXPECT_TRUE(TextsEndingAt(30).empty());
  EXPECT_TRUE(TextsAtX(603).empty());
  // The mark at 0 degrees is gone, but the border at column 599 in the same row stays.
  EXPECT_EQ(canvas.Pixel(597, 146), state.Colors.BackgroundColor);
  EXPECT_EQ(canvas.Pixel(599, 146), state.Colors.DbGridColor);
}

TEST_F(ScalesTest, FooterAndCaptions) {
  state.Switches.ZLabelOn = 1;
  Redraw();
  const auto hz = text.Find("Hz");
  ASSERT_EQ(hz.size(), 1u);
  // The caption is centred on the image and not on the plot: 629 / 2 = 314, less 6 gives column
  // 308.
  EXPECT_EQ(hz[0].x, 629 / 2 - 6);
  EXPECT_EQ(hz[0].y, 286);
  const auto maker = text.Find("Veskora.");
  ASSERT_EQ(maker.size(), 1u);
  // The text has eight characters and ends at column 626, three short of the image width, on the
  // same row as the Hz caption.
  EXPECT_EQ(maker[0].x + 8 * FakeTextRenderer::kCharWidth, 626);
  EXPECT_EQ(maker[0].y, 286);
  // The ohm and degree captions take the colours of their own grids, which tells the reader which
  // scale belongs to which lines.
  EXPECT_EQ(text.Find("Ohm").at(0).color, state.Colors.OhmGridColor);
  EXPECT_EQ(text.Find("deg").at(0).color, state.Colors.DegGridColor);
  EXPECT_EQ(text.Find("dB").at(0).y, 6);
}

// Label boxes never reach into the plot, so they cover no grid dot.
TEST_F(ScalesTest, NoLabelBoxOverlapsThePlot) {
  // Runs once with one column of labels on the left and once with two, since the second moves the
  // left margin.
  for (int z : {0, 1}) {
    state.Switches.ZLabelOn = z != 0;
    state.Switches.PhaseScaleOn = 1;
    state.Switches.ZScaleOn = 1;
    Redraw();
    const DiagramGeometry& g = state.Geometry;
    for (const auto& d : text.drawn) {
      const int right = d.x + FakeTextRenderer::kCharWidth * static_cast<int>(d.text.size());
      const int bottom = d.y + FakeTextRenderer::kHeight;
      // A box overlaps when it crosses the plot in both directions. Its right and bottom ends are
      // exclusive, so the + 1 lets it cover the left or top border line but nothing further in.
      const bool overlaps = d.x < g.ImageWidth - g.MarginRight && right > g.MarginLeft + 1 &&
                            d.y < g.ImageHeight - g.MarginBottom && bottom > g.MarginTop + 1;
      EXPECT_FALSE(overlaps) << d.text << " at " << d.x << "," << d.y;
      // The box also has to stay within the width of the image, columns 0 to 628.
      EXPECT_GE(d.x, 0) << d.text;
      EXPECT_LE(right, 629) << d.text;
    }
  }
}

}  // namespace
}  // namespace tonplot
