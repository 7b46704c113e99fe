#pragma once

#include "core/diagram/diagram_state.h"

namespace tonplot {

double FrequencyToX(const PlotFrame& s, double f);

// The frequency mapping's logarithms taken once, for a walk over many points; gives exactly
// the values of FrequencyToX.
struct FrequencyScale {
  double logMin = 0.0;
  double logSpan = 1.0;
  double plotWidth = 0.0;
  double marginLeft = 0.0;
};
FrequencyScale MakeFrequencyScale(const PlotFrame& s);
double FrequencyToX(const FrequencyScale& scale, double f);
// Frequency grid lines, ticks and labels sit a little right of the curve column of the same
// frequency, because their origin is 0.01 Hz below ViewFreqMin.
double GridLineX(const PlotFrame& s, double j);
// The dB and ohm mappings have a grid form (scales) and a curve form (curves, CurveRows): equal
// in exact arithmetic, they round differently, and each use keeps its own so that no pixel moves.
double DbToYGrid(const PlotFrame& s, double v);
double OhmToYGrid(const PlotFrame& s, double z);
double DegreeGridRow(const PlotFrame& s, int m);

enum class CurveKind { Magnitude, Impedance, Phase };

// A curve's row for each of its values, the constant parts taken once for the walk over its points.
struct CurveRows {
  double base = 0.0;
  double height = 0.0;
  double divisor = 1.0;
  double Row(double v) const { return base - v * height / divisor; }
};
CurveRows MakeCurveRows(const PlotFrame& s, CurveKind kind);

double XToFrequency(const PlotFrame& s, int X);
double YToDb(const PlotFrame& s, int Y);
double YToDeg(const PlotFrame& s, int Y);
double YToOhm(const PlotFrame& s, int Y);

// A value that does not fit into an int (or NaN) as a pixel that lies outside every plot.
inline constexpr int kOffPlotPixel = -1000000;

// Truncation towards zero; values that do not fit an int give kOffPlotPixel. Inline, because
// the curve walk calls it for every point.
inline int ToPixel(double r) {
  // The open interval holds exactly the doubles whose truncation is an int; NaN fails both tests.
  if (!(r > -2147483649.0 && r < 2147483648.0)) return kOffPlotPixel;
  return static_cast<int>(r);
}

// Inclusive test against the plot rectangle.
bool InsidePlot(const PlotFrame& s, int px, int py);

}  // namespace tonplot
