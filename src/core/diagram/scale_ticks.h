#pragma once

#include <string>
#include <vector>

#include "core/diagram/diagram_state.h"

namespace tonplot {

// The label step, in tenths, of a level scale spanning `span` (dB range or ohm maximum) where
// spans from `lowest` to `highest` are allowed: 0.5, 1, 2.5, 5, 10 or 25 units as the span
// grows, and 1 unit for a span outside the allowed ones.
int LabelStep(double span, double lowest, double highest);

// The dB scale's label step in tenths of a dB.
inline int DbLabelStep(double dbRange) { return LabelStep(dbRange, DbRangeLow, DbRangeHigh); }

// One mark of a scale: its value, its label (empty for an unlabelled frequency mark) and the
// exact pixel it stands at, a row on the level scales and a column on the frequency axis.
struct Tick {
  double value = 0.0;
  std::string text;
  double pixel = 0.0;
};

// The marks below the plot, from the lowest shown frequency up to 50 kHz: every hertz up to 10 Hz,
// then every tenth of each decade; 5, 10, 20, 50, 100, 200, 500, 1000, 5000, 10000, 20000 and
// 50000 Hz carry labels.
std::vector<Tick> FrequencyTicks(const PlotFrame& frame);
// The dB levels that are whole multiples of the label step, bottom to top of the shown span.
std::vector<Tick> DbTicks(const PlotFrame& frame);
// The ohm values from 0 to ZMax that are whole multiples of the label step.
std::vector<Tick> OhmTicks(const PlotFrame& frame);
// The degree marks every 30 degrees, 180 at the top to -180 at the bottom.
std::vector<Tick> DegreeTicks(const PlotFrame& frame);

}  // namespace tonplot
