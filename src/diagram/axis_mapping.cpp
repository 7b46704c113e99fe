/*
 * Converts between measured values and image pixels, using the view range, margins and scale top
 * held in TonplotState. ChooseMargins and the DbScaleTop functions write that state, and the
 * mappings only read it, so both must be settled before anything is drawn or a mouse position is
 * read back. Frequency runs logarithmically from left to right, while dB, ohms and degrees run
 * linearly, with larger values higher up. Drawing code passes the resulting doubles through
 * ToPixel and may then test them with InsidePlot.
 */
#include "diagram/axis_mapping.h"

#include <cmath>

namespace tonplot {

void ChooseMargins(TonplotState& state) {
  DiagramGeometry& g = state.Geometry;
  if (state.Switches.DbLabelOn && state.Switches.ZLabelOn) {
    g.MarginLeft = 64;
    g.DbLabelRight = 60;
  } else {
    g.MarginLeft = 34;
    g.DbLabelRight = 30;
  }
}

// Later tests overwrite earlier ones, so exactly 70 matches two bands and ends with 100. A range
// of 40 gives 50, a label every 5 dB; a range outside all bands keeps 10.
int DbLabelStep(double dbRange) {
  int step = 10;
  if (DbRangeLow <= dbRange && dbRange < 7) step = 5;
  if (7 <= dbRange && dbRange < 15) step = 10;
  if (15 <= dbRange && dbRange < 30) step = 25;
  if (30 <= dbRange && dbRange <= 70) step = 50;
  if (70 <= dbRange && dbRange <= DbRangeHigh) step = 100;
  return step;
}

void FindDbScalePeak(TonplotState& state) {
  // -100 doubles as the mark for "nothing found", so peaks at or below it count as absent.
  state.DbScaleTop = -100.0;
  for (const ResponseSlot& slot : state.Slots) {
    if (slot.Loaded && !slot.MagHidden && slot.Kind == KindFrd && slot.Peak > state.DbScaleTop)
      state.DbScaleTop = slot.Peak;
  }
  if (state.DbScaleTop == -100.0) state.DbScaleTop = 0.0;
}

void RoundDbScaleTop(TonplotState& state) {
  if (!state.Switches.DbLabelOn) return;
  // The division is between integers: steps 5 and 10 add nothing, 25 adds 1, 50 adds 2 and 100
  // adds 5. A peak of 87.3 with a range of 40 gives 88 + 2 = 90.
  state.DbScaleTop = std::ceil(state.DbScaleTop) + DbLabelStep(state.DbRange) / 20;
}

void ComputeDbScaleTop(TonplotState& state) {
  FindDbScalePeak(state);
  RoundDbScaleTop(state);
}

FrequencyScale MakeFrequencyScale(const TonplotState& s) {
  const double logMin = std::log10(s.ViewFreqMin);
  return {logMin, std::log10(s.ViewFreqMax) - logMin, static_cast<double>(s.Geometry.PlotWidth()),
          static_cast<double>(s.Geometry.MarginLeft)};
}

double FrequencyToX(const FrequencyScale& scale, double f) {
  return (std::log10(f) - scale.logMin) / scale.logSpan * scale.plotWidth + scale.marginLeft;
}

double FrequencyToX(const TonplotState& s, double f) { return FrequencyToX(MakeFrequencyScale(s), f); }

double GridLineX(const TonplotState& s, double j) {
  const DiagramGeometry& g = s.Geometry;
  // The 0.01 taken off moves a line at ViewFreqMin itself slightly right of the left border.
  // ViewFreqMin must exceed 0.01 for the logarithm to be finite.
  return (std::log10(j) - std::log10(s.ViewFreqMin - 0.01)) / (std::log10(s.ViewFreqMax) - std::log10(s.ViewFreqMin)) *
             g.PlotWidth() +
         g.MarginLeft;
}

double DbToYGrid(const TonplotState& s, double v) {
  const DiagramGeometry& g = s.Geometry;
  return (s.DbScaleTop - v) * g.PlotHeight() / s.DbRange + g.MarginTop;
}

double DbToYCurve(const TonplotState& s, double v) {
  const DiagramGeometry& g = s.Geometry;
  const double height = g.PlotHeight();
  // Algebraically equal to DbToYGrid, but rounded in another order, so after truncation the two
  // can differ by a pixel.
  return (g.MarginTop + height * s.DbScaleTop / s.DbRange) - v * height / s.DbRange;
}

double OhmToYGrid(const TonplotState& s, double z) {
  const DiagramGeometry& g = s.Geometry;
  return (s.ZMax - z) * g.PlotHeight() / s.ZMax + g.MarginTop;
}

double OhmToYCurve(const TonplotState& s, double z) {
  const DiagramGeometry& g = s.Geometry;
  return static_cast<double>(g.MarginTop + g.PlotHeight()) - z * g.PlotHeight() / s.ZMax;
}

double DegreeGridRow(const TonplotState& s, int m) {
  const DiagramGeometry& g = s.Geometry;
  return static_cast<double>(m) * g.PlotHeight() / 360.0 + g.MarginTop;
}

// Zero phase lies on the middle row, +180 at the top and -180 at the bottom; YToDeg starts from
// the same row.
double DegToY(const TonplotState& s, double p) {
  const DiagramGeometry& g = s.Geometry;
  return static_cast<double>(g.MarginTop + g.PlotHeight() / 2) - g.PlotHeight() * p / 360.0;
}

double XToFrequency(const TonplotState& s, int X) {
  const DiagramGeometry& g = s.Geometry;
  const double lo = std::log10(s.ViewFreqMin), hi = std::log10(s.ViewFreqMax);
  return std::pow(10.0, lo + (hi - lo) * (static_cast<double>(X - g.MarginLeft) / g.PlotWidth()));
}

double YToDb(const TonplotState& s, int Y) {
  const DiagramGeometry& g = s.Geometry;
  return s.DbScaleTop - static_cast<double>(Y - g.MarginTop) * s.DbRange / g.PlotHeight();
}

double YToDeg(const TonplotState& s, int Y) {
  const DiagramGeometry& g = s.Geometry;
  return static_cast<double>((g.MarginTop + g.PlotHeight() / 2) - Y) * 360.0 / g.PlotHeight();
}

double YToOhm(const TonplotState& s, int Y) {
  const DiagramGeometry& g = s.Geometry;
  return static_cast<double>((g.ImageHeight - g.MarginBottom) - Y) * s.ZMax / g.PlotHeight();
}

int ToPixel(double r) {
  // The open interval holds exactly the doubles whose truncation is an int; NaN fails both tests.
  if (!(r > -2147483649.0 && r < 2147483648.0)) return OffPlotPixel;
  // Casting a double that does not fit an int is undefined in C++, so the range test must come
  // first.
  return static_cast<int>(r);
}

bool InsidePlot(const TonplotState& s, int px, int py) {
  const DiagramGeometry& g = s.Geometry;
  return g.MarginLeft <= px && px <= g.ImageWidth - g.MarginRight && g.MarginTop <= py &&
         py <= g.ImageHeight - g.MarginBottom;
}

}  // namespace tonplot
