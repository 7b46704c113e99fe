#pragma once

#include <optional>
#include <vector>

#include "core/response/response_slot.h"

namespace tonplot {

// A frequency and the value the diagram shows there (dB or ohm).
struct FrequencyValue {
  double hz = 0.0;
  double value = 0.0;
};

// The band a slot's mean level is taken over; the slot's own limits when none is given.
struct ReportBand {
  int slot = 0;
  double low = 0.0;
  double high = 0.0;
};

// The figures read off one slot's curve, from the values the diagram shows (smoothing and offset
// applied) at the grid points within the slot's limits; a figure the curve does not reach is empty.
struct SlotFigures {
  int slot = 0;
  char kind = 0;
  std::optional<FrequencyValue> peak;  // the highest value, the lowest frequency of equal ones
  // FRD slots: the band, its mean level, where the level first falls 3 and 6 dB below that mean
  // going down from the band's lowest point and up from its highest (interpolated on a
  // logarithmic frequency axis), and the value farthest from the mean within the band.
  double bandLow = 0.0;
  double bandHigh = 0.0;
  std::optional<double> bandMean;
  std::optional<double> minus3Low, minus3High, minus6Low, minus6High;
  std::optional<FrequencyValue> maxDeviation;  // value: the signed deviation from the mean
  // ZMA slots: the first point that is the highest within a third of an octave on either side
  // and stands above both sides, and the lowest value above it.
  std::optional<FrequencyValue> firstPeak;
  std::optional<FrequencyValue> minAbovePeak;
};

// The figures of every slot holding a response, in slot order; `bands` may name a slot's band.
std::vector<SlotFigures> ReportFigures(const SlotModel& state, const std::vector<ReportBand>& bands);

}  // namespace tonplot
