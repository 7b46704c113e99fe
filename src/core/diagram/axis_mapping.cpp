/*
 * Converts between plot values and pixel positions, with frequency on a logarithmic horizontal
 * axis and level, impedance and phase on linear vertical ones. The forward mappings return
 * unrounded doubles; MakeFrequencyScale and MakeCurveRows take the constants out for walks over
 * many points. The inverse functions take whole pixels and do not clamp, so a position outside the
 * plot gives a value beyond the shown range.
 */
#include "core/diagram/axis_mapping.h"

#include <cmath>

namespace tonplot {

FrequencyScale MakeFrequencyScale(const PlotFrame& s) {
  const double logMin = std::log10(s.ViewFreqMin);
  return {logMin, std::log10(s.ViewFreqMax) - logMin, static_cast<double>(s.Geometry.PlotWidth()),
          static_cast<double>(s.Geometry.MarginLeft)};
}

double FrequencyToX(const FrequencyScale& scale, double f) {
  // With a view of 10 to 1000 Hz, 100 Hz gives (2 - 1) / 2, the middle of the plot width.
  return (std::log10(f) - scale.logMin) / scale.logSpan * scale.plotWidth + scale.marginLeft;
}

double FrequencyToX(const PlotFrame& s, double f) { return FrequencyToX(MakeFrequencyScale(s), f); }

double GridLineX(const PlotFrame& s, double j) {
  const DiagramGeometry& g = s.Geometry;
  // The origin below ViewFreqMin is where the grid has always stood; ViewFreqMin >= 5 keeps it positive.
  return (std::log10(j) - std::log10(s.ViewFreqMin - 0.01)) / (std::log10(s.ViewFreqMax) - std::log10(s.ViewFreqMin)) *
             g.PlotWidth() +
         g.MarginLeft;
}

double DbToYGrid(const PlotFrame& s, double v) {
  const DiagramGeometry& g = s.Geometry;
  return (s.DbScaleTop - v) * g.PlotHeight() / s.DbRange + g.MarginTop;
}

double OhmToYGrid(const PlotFrame& s, double z) {
  const DiagramGeometry& g = s.Geometry;
  return (s.ZMax - z) * g.PlotHeight() / s.ZMax + g.MarginTop;
}

// Here m counts degrees down from the top edge, so 180 is the middle row, where curves have phase
// 0.
double DegreeGridRow(const PlotFrame& s, int m) {
  const DiagramGeometry& g = s.Geometry;
  return static_cast<double>(m) * g.PlotHeight() / 360.0 + g.MarginTop;
}

CurveRows MakeCurveRows(const PlotFrame& s, CurveKind kind) {
  const DiagramGeometry& g = s.Geometry;
  const double height = g.PlotHeight();
  switch (kind) {
    case CurveKind::Magnitude:
      // The base is the row of 0 dB, which may lie off the plot: with top 100, range 50 and height
      // 400 it is 800 below MarginTop, and 80 dB comes out 640 higher, at 160.
      return {g.MarginTop + height * s.DbScaleTop / s.DbRange, height, s.DbRange};
    case CurveKind::Impedance:
      return {static_cast<double>(g.MarginTop + g.PlotHeight()), height, s.ZMax};
    case CurveKind::Phase:
      break;
  }
  return {static_cast<double>(g.MarginTop + g.PlotHeight() / 2), height, 360.0};
}

double XToFrequency(const PlotFrame& s, int X) {
  const DiagramGeometry& g = s.Geometry;
  const double lo = std::log10(s.ViewFreqMin), hi = std::log10(s.ViewFreqMax);
  return std::pow(10.0, lo + (hi - lo) * (static_cast<double>(X - g.MarginLeft) / g.PlotWidth()));
}

double YToDb(const PlotFrame& s, int Y) {
  const DiagramGeometry& g = s.Geometry;
  return s.DbScaleTop - static_cast<double>(Y - g.MarginTop) * s.DbRange / g.PlotHeight();
}

double YToDeg(const PlotFrame& s, int Y) {
  const DiagramGeometry& g = s.Geometry;
  // Shares its midline with MakeCurveRows, so the pixel row of a zero phase reads back as 0
  // degrees.
  return static_cast<double>((g.MarginTop + g.PlotHeight() / 2) - Y) * 360.0 / g.PlotHeight();
}

double YToOhm(const PlotFrame& s, int Y) {
  const DiagramGeometry& g = s.Geometry;
  return static_cast<double>((g.ImageHeight - g.MarginBottom) - Y) * s.ZMax / g.PlotHeight();
}

bool InsidePlot(const PlotFrame& s, int px, int py) {
  const DiagramGeometry& g = s.Geometry;
  return g.MarginLeft <= px && px <= g.ImageWidth - g.MarginRight && g.MarginTop <= py &&
         py <= g.ImageHeight - g.MarginBottom;
}

}  // namespace tonplot
