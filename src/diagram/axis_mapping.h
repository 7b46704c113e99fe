#pragma once

#include "response/tonplot_state.h"

namespace tonplot {

// Sets MarginLeft and DbLabelRight: 64/60 when dB and ohm labels are both on, else 34/30.
void ChooseMargins(TonplotState& state);

// The dB label step in tenths of a dB for a dB range.
int DbLabelStep(double dbRange);

// The peak search: the largest Peak of a shown, loaded FRD slot, or 0 when none is above -100.
void FindDbScalePeak(TonplotState& state);
// Completes DbScaleTop when dB labels are on: ceil(DbScaleTop) + DbLabelStep div 20.
void RoundDbScaleTop(TonplotState& state);
// Both steps, in order.
void ComputeDbScaleTop(TonplotState& state);

double FrequencyToX(const TonplotState& s, double f);

// The frequency mapping's logarithms taken once, for a walk over many points; gives exactly
// the values of FrequencyToX.
struct FrequencyScale {
  double logMin = 0.0;
  double logSpan = 1.0;
  double plotWidth = 0.0;
  double marginLeft = 0.0;
};
FrequencyScale MakeFrequencyScale(const TonplotState& s);
double FrequencyToX(const FrequencyScale& scale, double f);
double GridLineX(const TonplotState& s, double j);
double DbToYGrid(const TonplotState& s, double v);
double DbToYCurve(const TonplotState& s, double v);
double OhmToYGrid(const TonplotState& s, double z);
double OhmToYCurve(const TonplotState& s, double z);
double DegreeGridRow(const TonplotState& s, int m);
double DegToY(const TonplotState& s, double p);

double XToFrequency(const TonplotState& s, int X);
double YToDb(const TonplotState& s, int Y);
double YToDeg(const TonplotState& s, int Y);
double YToOhm(const TonplotState& s, int Y);

// A value that does not fit into an int (or NaN) as a pixel that lies outside every plot.
inline constexpr int OffPlotPixel = -1000000;

// Truncation towards zero; values that do not fit an int give OffPlotPixel.
int ToPixel(double r);

// Inclusive test against the plot rectangle.
bool InsidePlot(const TonplotState& s, int px, int py);

}  // namespace tonplot
