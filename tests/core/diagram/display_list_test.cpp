/*
 * Draws one plot state on two canvases, one plain and one that also writes its drawing operations
 * to a DisplayList, and requires equal rasters. The list is then replayed on a blank canvas, which
 * must rebuild the same picture, so an operation that paints without being recorded shows up as a
 * difference. The cases vary how the phase is drawn, whether labels are painted and how far the
 * curves swing.
 */
#include "core/diagram/display_list.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/diagram/redraw.h"
#include "core/response/frequency_grid.h"
#include "support/fake_text_renderer.h"

namespace tonplot {
namespace {

using testing::FakeTextRenderer;

// A slot on the grid whose level and phase swing, so curves take long and short steps, leave the
// plot and wrap.
ResponseSlot SwingingSlot(char kind, double swing, TColor magColor, TColor phaseColor) {
  ResponseSlot slot;
  slot.Kind = kind;
  slot.Loaded = true;
  slot.Fmin = 20.0;
  slot.Fmax = 20000.0;
  slot.MagColor = magColor;
  slot.PhaseColor = phaseColor;
  BuildFrequencyGrid(slot.Freqs);
  for (int k = 0; k < kGridPoints; ++k) {
    // With a swing of 60 a level runs between -70 and 50 and an impedance between -40 and 80.
    slot.Magnitudes.push_back((kind == kKindZma ? 20.0 : -10.0) + swing * std::sin(k * 0.05));
    // The phase climbs 7 degrees a point from -200 and drops back before 200, so it also passes
    // 180 on both sides: index 57 gives 199, index 58 gives -194.
    slot.Phases.push_back(std::fmod(k * 7.0, 400.0) - 200.0);
  }
  return slot;
}

// Draws the recorded operations onto a fresh canvas with the canvas's own operations.
std::vector<TColor> Replay(const DisplayList& list, TextRenderer& text) {
  DiagramCanvas canvas(629, 301, text);
  for (const DrawOp& op : list) {
    canvas.Pen.Color = op.color;
    canvas.Brush.Color = op.fill;
    // The pen is solid throughout, so a dotted line can be rebuilt only if the list already holds
    // it as separate dots.
    canvas.Pen.Style = PenStyle::Solid;
    switch (op.kind) {
      case DrawOp::Kind::Line:
        canvas.MoveTo(op.x0, op.y0);
        canvas.LineTo(op.x1, op.y1);
        break;
      case DrawOp::Kind::Dot:
        canvas.SetPixel(op.x0, op.y0, op.color);
        break;
      case DrawOp::Kind::Rectangle:
        canvas.Rectangle(op.x0, op.y0, op.x1, op.y1);
        break;
      case DrawOp::Kind::Text:
        canvas.Font.Color = op.color;
        canvas.TextOut(op.x0, op.y0, op.text);
        break;
    }
  }
  return canvas.Raster();
}

TEST(DisplayList, RecordsEveryPixelTheRedrawSetsAndChangesNone) {
  struct Case {
    const char* name;
    bool phasePixels;
    bool labels;
    double swing;
  };
  const Case cases[] = {
      {"phase as pixels", true, false, 5.0},
      {"phase as a dotted line", false, false, 5.0},
      {"painted labels", true, true, 5.0},
      {"curves leaving the plot", false, false, 60.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlotState state;
    state.Slots[0] = SwingingSlot(kKindFrd, c.swing, 0x3366CC, 0xCC6633);
    state.Slots[4] = SwingingSlot(kKindZma, c.swing, 0x22AA22, 0xAA22AA);
    state.Switches.ZLabelOn = state.Switches.ZScaleOn = state.Switches.PhaseScaleOn = true;
    state.Switches.PhasePixels = c.phasePixels;
    // The second label starts 9 columns and 11 rows before the image ends, which tests text at the
    // edge.
    const std::vector<PaintedLabel> labels{{"label", 0x0000FF, 300, 100}, {"edge", 0x00FFFF, 620, 290}};
    FakeTextRenderer text;
    DiagramCanvas plain(629, 301, text), recorded(629, 301, text);
    Draw_Box(state, plain, c.labels ? &labels : nullptr);
    DisplayList list;
    // Recording has to be on before the redraw, or the list would lack the first operations.
    recorded.Record(&list);
    Draw_Box(state, recorded, c.labels ? &labels : nullptr);
    EXPECT_TRUE(plain.Raster() == recorded.Raster()) << "recording changed the picture";
    EXPECT_TRUE(Replay(list, text) == plain.Raster()) << "the record misses what the raster shows";
    bool dots = false, lines = false;
    for (const DrawOp& op : list) {
      dots = dots || (op.kind == DrawOp::Kind::Dot && op.color == 0xCC6633);
      lines = lines || (op.kind == DrawOp::Kind::Line && op.color == 0xCC6633);
    }
    // A phase curve is recorded as its dots either way, never as a solid line.
    EXPECT_TRUE(dots);
    // 0xCC6633 is the phase colour of slot 0.
    EXPECT_FALSE(lines);
  }
}

}  // namespace
}  // namespace tonplot
