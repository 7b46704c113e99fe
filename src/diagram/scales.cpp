/*
 * Paints everything around and beneath the curves: background, frequency marks, the dB, ohm and
 * degree scales, footer and border. Each scale returns at once when its label switch is off;
 * otherwise it steps through candidate values, keeps those that deserve a mark and places them
 * with the axis mapping functions. The functions share the canvas pen, brush and font, so order
 * matters. DrawBackground comes first because it covers the image and sets the solid pen that
 * later ticks use, and the border must precede the curves, which change the pen.
 */
#include "diagram/scales.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "diagram/axis_mapping.h"
#include "response/number_text.h"

namespace tonplot {

namespace {

// Entries must also be marked frequencies, because the axis walk visits no others. 2000, for
// example, gets a mark but no number.
constexpr int kLabelledFrequencies[] = {5, 10, 20, 50, 100, 200, 500, 1000, 5000, 10000, 20000, 50000};
// No frequency above this carries a mark.
constexpr int kHighestMarkedFrequency = 50000;

// More dB samples than the largest range (100 dB in steps of 0.25) ever needs.
constexpr double kMaxDbSamples = 1000.0;
constexpr double kIntLimit = 2147483648.0;

int Bottom(const DiagramGeometry& g) { return g.ImageHeight - g.MarginBottom; }
int Right(const DiagramGeometry& g) { return g.ImageWidth - g.MarginRight; }

// Accepts every integer up to 10, then tens up to 100, hundreds up to 1000, thousands up to 10000
// and ten-thousands up to 50000. The walk needs it only for its starting value.
bool CarriesFrequencyMark(int j) {
  if (j <= 10) return true;
  if (j <= 100) return j % 10 == 0;
  if (j <= 1000) return j % 100 == 0;
  if (j <= 10000) return j % 1000 == 0;
  if (j <= kHighestMarkedFrequency) return j % 10000 == 0;
  return false;
}

// The smallest marked frequency above j.
int NextMarkedFrequency(int j) {
  if (j < 10) return j + 1;
  // From 37 the step is 10, giving (3 + 1) * 10 = 40; from 100 it is already 100, giving 200. From
  // 50000 the result is 60000, which ends the axis loop.
  const int step = j < 100 ? 10 : j < 1000 ? 100 : j < 10000 ? 1000 : 10000;
  return (j / step + 1) * step;
}

bool IsLabelledFrequency(int j) {
  return std::find(std::begin(kLabelledFrequencies), std::end(kLabelledFrequencies), j) !=
         std::end(kLabelledFrequencies);
}

// A mark of a left-hand scale: a dotted grid line (every fourth column from the right border
// down to the left one) or a tick three pixels into the plot in the current pen.
void LeftScaleMark(DiagramCanvas& canvas, const DiagramGeometry& g, int py, bool gridLine, TColor gridColor) {
  if (gridLine) {
    // Testing the image column rather than the distance from the border keeps the dots of all rows
    // aligned.
    for (int x = Right(g); x >= g.MarginLeft + 1; --x)
      if (x % 4 == 0) canvas.SetPixel(x, py, gridColor);
  } else {
    canvas.MoveTo(g.MarginLeft, py);
    canvas.LineTo(g.MarginLeft + 3, py);
  }
}

// A label right-aligned at `right` and centred vertically on the mark row y.
void RightAlignedLabel(DiagramCanvas& canvas, int right, double y, const std::string& text) {
  canvas.TextOut(right - canvas.TextWidth(text), ToPixel(y - canvas.TextHeight(text) / 2), text);
}

// The step is in tenths of an ohm: a ZMax of 40 gives 50, a label every 5 ohms. Exactly 70 belongs
// to the next band, and values outside the bands keep 10.
int OhmLabelStep(double zMax) {
  int step = 10;
  if (ZMaxLow <= zMax && zMax < 7) step = 5;
  if (7 <= zMax && zMax < 15) step = 10;
  if (15 <= zMax && zMax < 30) step = 25;
  if (30 <= zMax && zMax < 70) step = 50;
  if (70 <= zMax && zMax < 150) step = 100;
  if (150 <= zMax && zMax <= ZMaxHigh) step = 250;
  return step;
}

}  // namespace

void DrawBackground(const TonplotState& state, DiagramCanvas& canvas) {
  canvas.Pen.Color = state.Colors.DbGridColor;
  canvas.Pen.Style = PenStyle::Solid;
  canvas.Brush.Color = state.Colors.BackgroundColor;
  canvas.Rectangle(0, 0, state.Geometry.ImageWidth, state.Geometry.ImageHeight);
}

void DrawFrequencyAxis(const TonplotState& state, DiagramCanvas& canvas) {
  if (!state.Switches.HzLabelOn) return;
  canvas.Pen.Color = state.Colors.DbGridColor;
  canvas.Font.Color = state.Colors.TextLabelColor;
  const DiagramGeometry& g = state.Geometry;
  const int bottom = Bottom(g);
  // Frequencies below 1 Hz have no logarithm and those above the last marked one draw nothing.
  const int first = std::max(1, ToPixel(state.ViewFreqMin));
  // ToPixel serves here as a checked conversion to int. A maximum too large for an int becomes
  // OffPlotPixel, so the loop does not run.
  const int last = std::min(kHighestMarkedFrequency, ToPixel(state.ViewFreqMax));
  // A view of 20 to 20000 visits 20, 30, 40 and so on to 100, then 200, 300 and upwards; of the
  // first four, only 20 and 50 carry numbers.
  for (int j = CarriesFrequencyMark(first) ? first : NextMarkedFrequency(first); j <= last;
       j = NextMarkedFrequency(j)) {
    const int px = ToPixel(GridLineX(state, j));
    if (IsLabelledFrequency(j)) {
      const std::string text = FormatInt("%d", j);
      canvas.TextOut(px - canvas.TextWidth(text) / 2, bottom + 6, text);
    }
    if (state.Switches.HzScaleOn) {
      for (int y = bottom; y >= g.MarginTop + 1; --y)
        if (y % 4 == 0) canvas.SetPixel(px, y, state.Colors.DbGridColor);
    } else {
      canvas.MoveTo(px, bottom);
      canvas.LineTo(px, bottom - 3);
    }
  }
}

void DrawDbScale(const TonplotState& state, DiagramCanvas& canvas) {
  if (!state.Switches.DbLabelOn) return;
  const DiagramGeometry& g = state.Geometry;
  canvas.Font.Color = state.Colors.TextLabelColor;
  canvas.TextOut(g.DbLabelRight - canvas.TextWidth("dB") + 1, g.UnitCaptionTop, "dB");
  const int step = DbLabelStep(state.DbRange);
  // At a huge peak adding 0.25 no longer moves v, so the samples are counted as well.
  const double samples = std::min(state.DbRange / 0.25 + 2.0, kMaxDbSamples);
  // With a top of 90 and a range of 40, the limit is 162 and the loop takes 161 samples from 50 to
  // 90. The step of 50 tenths keeps 50, 55 and so on up to 90, nine labels in all.
  int sample = 0;
  for (double v = state.DbScaleTop - state.DbRange; v <= state.DbScaleTop && sample < samples; v += 0.25, ++sample) {
    // A tenth count beyond int is no multiple of the step: such levels get no label.
    if (!(std::fabs(v * 10) < kIntLimit) || ToPixel(v * 10) % step != 0) continue;
    const std::string text = FormatNumber("%.1f", v);
    const double y = DbToYGrid(state, v);
    const int py = ToPixel(y);
    LeftScaleMark(canvas, g, py, state.Switches.DbScaleOn, state.Colors.DbGridColor);
    RightAlignedLabel(canvas, g.DbLabelRight, y, text);
  }
}

void DrawOhmScale(const TonplotState& state, DiagramCanvas& canvas) {
  if (!state.Switches.ZLabelOn) return;
  const DiagramGeometry& g = state.Geometry;
  canvas.Font.Color = state.Colors.OhmGridColor;
  canvas.TextOut(g.OhmLabelRight - canvas.TextWidth("Ohm"), g.UnitCaptionTop, "Ohm");
  const int step = OhmLabelStep(state.ZMax);
  // Multiples of 0.25 are exact in binary, so the sum gathers no rounding error and whole label
  // values are hit precisely. Zero is a multiple of every step, so the bottom row gets a label.
  for (double v = 0; v <= state.ZMax; v += 0.25) {
    if (ToPixel(v * 10) % step != 0) continue;
    const std::string text = FormatNumber("%.1f", v);
    const double y = OhmToYGrid(state, v);
    const int py = ToPixel(y);
    LeftScaleMark(canvas, g, py, state.Switches.ZScaleOn, state.Colors.OhmGridColor);
    // Set inside the loop because the caption above was written in the grid colour; only the
    // numbers use the text colour.
    canvas.Font.Color = state.Colors.TextLabelColor;
    RightAlignedLabel(canvas, g.OhmLabelRight, y, text);
  }
}

void DrawDegreeScale(const TonplotState& state, DiagramCanvas& canvas) {
  if (!state.Switches.PhaseLabelOn) return;
  const DiagramGeometry& g = state.Geometry;
  const int right = Right(g);
  const int labelX = g.ImageWidth - g.DegLabelInset;
  canvas.Font.Color = state.Colors.DegGridColor;
  canvas.TextOut(labelX, g.UnitCaptionTop, "deg");
  // m counts degrees downwards from +180, so 0 is labelled 180, 180 is labelled 0 and 360 is
  // labelled -180: thirteen rows.
  for (int m = 0; m <= 360; m += 30) {
    const std::string text = FormatInt("%d", 180 - m);
    const double y = DegreeGridRow(state, m);
    const int py = ToPixel(y);
    if (state.Switches.PhaseScaleOn) {
      for (int x = g.MarginLeft; x <= right - 1; ++x)
        if (x % 4 == 0) canvas.SetPixel(x, py, state.Colors.DegGridColor);
    } else {
      canvas.MoveTo(right, py);
      canvas.LineTo(right - 3, py);
    }
    canvas.Font.Color = state.Colors.TextLabelColor;
    canvas.TextOut(labelX, ToPixel(y - canvas.TextHeight(text) / 2), text);
  }
}

void DrawFooter(const TonplotState& state, DiagramCanvas& canvas) {
  const DiagramGeometry& g = state.Geometry;
  const int y = g.ImageHeight - g.FooterInset;
  canvas.Font.Color = state.Colors.TextLabelColor;
  // Centred on the image, not the plot, so the text stays put when the left margin changes.
  canvas.TextOut(g.ImageWidth / 2 - canvas.TextWidth("Hz") / 2, y, "Hz");
  canvas.TextOut(g.ImageWidth - g.MakerTextInset - canvas.TextWidth("Veskora."), y, "Veskora.");
}

// Returns to its starting corner to close the outline. It sets no pen itself and relies on the one
// left by the background and frequency axis.
void DrawPlotBorder(const TonplotState& state, DiagramCanvas& canvas) {
  const DiagramGeometry& g = state.Geometry;
  const int right = Right(g), bottom = Bottom(g);
  canvas.MoveTo(g.MarginLeft, g.MarginTop);
  canvas.LineTo(right, g.MarginTop);
  canvas.LineTo(right, bottom);
  canvas.LineTo(g.MarginLeft, bottom);
  canvas.LineTo(g.MarginLeft, g.MarginTop);
}

}  // namespace tonplot
