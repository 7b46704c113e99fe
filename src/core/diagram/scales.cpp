/*
 * Draws everything around and behind the curves: background, the four scales, footer and border.
 * Each scale stops at once if its label switch is off; otherwise it takes its marks from the tick
 * functions and draws each as a dotted grid line or a short tick, depending on its scale switch.
 * Grid dots carry their own colour, while ticks and the border use the pen left by the earlier
 * steps, so the background has to be drawn first.
 */
#include "core/diagram/scales.h"

#include <string>

#include "core/diagram/axis_mapping.h"
#include "core/diagram/scale_ticks.h"

namespace tonplot {

namespace {

// The row of the bottom border; an image 301 high with a margin of 39 gives 262.
int Bottom(const DiagramGeometry& g) { return g.ImageHeight - g.MarginBottom; }
int Right(const DiagramGeometry& g) { return g.ImageWidth - g.MarginRight; }

// A mark of a left-hand scale: a dotted grid line (every fourth column from the right border
// down to the left one) or a tick three pixels into the plot in the current pen.
void LeftScaleMark(DiagramCanvas& canvas, const DiagramGeometry& g, int py, bool gridLine, TColor gridColor) {
  if (gridLine) {
    // Dots sit on columns divisible by 4 in the image, not counted from the border, so they line
    // up from row to row. With borders at 64 and 599 they run from 596 down to 68.
    for (int x = Right(g); x >= g.MarginLeft + 1; --x)
      if (x % 4 == 0) canvas.SetPixel(x, py, gridColor);
  } else {
    canvas.MoveTo(g.MarginLeft, py);
    // LineTo leaves out its end pixel, so the tick covers MarginLeft and the two columns after it.
    canvas.LineTo(g.MarginLeft + 3, py);
  }
}

// A label right-aligned at `right` and centred vertically on the mark row y.
void RightAlignedLabel(DiagramCanvas& canvas, int right, double y, const std::string& text) {
  // Takes the exact row, not the rounded one used for the mark, so the label is rounded only after
  // the centring shift.
  canvas.TextOut(right - canvas.TextWidth(text), ToPixel(y - canvas.TextHeight(text) / 2), text);
}

}  // namespace

void DrawBackground(const PlotState& state, DiagramCanvas& canvas) {
  // This pen colour outlines the image and stays in force for ticks and the border.
  canvas.Pen.Color = state.Colors.DbGridColor;
  canvas.Pen.Style = PenStyle::Solid;
  canvas.Brush.Color = state.Colors.BackgroundColor;
  canvas.Rectangle(0, 0, state.Geometry.ImageWidth, state.Geometry.ImageHeight);
}

void DrawFrequencyAxis(const PlotState& state, DiagramCanvas& canvas) {
  if (!state.Switches.HzLabelOn) return;
  canvas.Pen.Color = state.Colors.DbGridColor;
  canvas.Font.Color = state.Colors.TextLabelColor;
  const DiagramGeometry& g = state.Geometry;
  const int bottom = Bottom(g);
  for (const Tick& tick : FrequencyTicks(state)) {
    const int px = ToPixel(tick.pixel);
    // Marks without a label have empty text and get only their line or tick.
    if (!tick.text.empty()) canvas.TextOut(px - canvas.TextWidth(tick.text) / 2, bottom + 6, tick.text);
    if (state.Switches.HzScaleOn) {
      // Stops one row short of the top border; with a bottom of 262 and a top margin of 30, the
      // dots run from row 260 up to 32.
      for (int y = bottom; y >= g.MarginTop + 1; --y)
        if (y % 4 == 0) canvas.SetPixel(px, y, state.Colors.DbGridColor);
    } else {
      canvas.MoveTo(px, bottom);
      canvas.LineTo(px, bottom - 3);
    }
  }
}

void DrawDbScale(const PlotState& state, DiagramCanvas& canvas) {
  if (!state.Switches.DbLabelOn) return;
  const DiagramGeometry& g = state.Geometry;
  canvas.Font.Color = state.Colors.TextLabelColor;
  canvas.TextOut(g.DbLabelRight - canvas.TextWidth("dB") + 1, g.UnitCaptionTop, "dB");
  for (const Tick& tick : DbTicks(state)) {
    LeftScaleMark(canvas, g, ToPixel(tick.pixel), state.Switches.DbScaleOn, state.Colors.DbGridColor);
    RightAlignedLabel(canvas, g.DbLabelRight, tick.pixel, tick.text);
  }
}

void DrawOhmScale(const PlotState& state, DiagramCanvas& canvas) {
  if (!state.Switches.ZLabelOn) return;
  const DiagramGeometry& g = state.Geometry;
  canvas.Font.Color = state.Colors.OhmGridColor;
  canvas.TextOut(g.OhmLabelRight - canvas.TextWidth("Ohm"), g.UnitCaptionTop, "Ohm");
  for (const Tick& tick : OhmTicks(state)) {
    LeftScaleMark(canvas, g, ToPixel(tick.pixel), state.Switches.ZScaleOn, state.Colors.OhmGridColor);
    // The caption above uses the ohm grid colour, so the font has to change before the numbers are
    // drawn.
    canvas.Font.Color = state.Colors.TextLabelColor;
    RightAlignedLabel(canvas, g.OhmLabelRight, tick.pixel, tick.text);
  }
}

void DrawDegreeScale(const PlotState& state, DiagramCanvas& canvas) {
  if (!state.Switches.PhaseLabelOn) return;
  const DiagramGeometry& g = state.Geometry;
  const int right = Right(g);
  const int labelX = g.ImageWidth - g.DegLabelInset;
  canvas.Font.Color = state.Colors.DegGridColor;
  canvas.TextOut(labelX, g.UnitCaptionTop, "deg");
  for (const Tick& tick : DegreeTicks(state)) {
    const int py = ToPixel(tick.pixel);
    if (state.Switches.PhaseScaleOn) {
      // Mirrors the left-hand grid lines: the range includes the left border column and stops
      // before the right one.
      for (int x = g.MarginLeft; x <= right - 1; ++x)
        if (x % 4 == 0) canvas.SetPixel(x, py, state.Colors.DegGridColor);
    } else {
      // The tick points left into the plot, starting on the right border.
      canvas.MoveTo(right, py);
      canvas.LineTo(right - 3, py);
    }
    canvas.Font.Color = state.Colors.TextLabelColor;
    canvas.TextOut(labelX, ToPixel(tick.pixel - canvas.TextHeight(tick.text) / 2), tick.text);
  }
}

void DrawFooter(const PlotState& state, DiagramCanvas& canvas) {
  const DiagramGeometry& g = state.Geometry;
  const int y = g.ImageHeight - g.FooterInset;
  canvas.Font.Color = state.Colors.TextLabelColor;
  // Centred on the whole image width, so a change of the left margin does not move it.
  canvas.TextOut(g.ImageWidth / 2 - canvas.TextWidth("Hz") / 2, y, "Hz");
  canvas.TextOut(g.ImageWidth - g.MakerTextInset - canvas.TextWidth("Veskora."), y, "Veskora.");
}

void DrawPlotBorder(const PlotState& state, DiagramCanvas& canvas) {
  const DiagramGeometry& g = state.Geometry;
  const int right = Right(g), bottom = Bottom(g);
  // Each segment omits its end pixel and the next one starts there, so the closed path leaves no
  // gap at the corners.
  canvas.MoveTo(g.MarginLeft, g.MarginTop);
  canvas.LineTo(right, g.MarginTop);
  canvas.LineTo(right, bottom);
  canvas.LineTo(g.MarginLeft, bottom);
  canvas.LineTo(g.MarginLeft, g.MarginTop);
}

}  // namespace tonplot
