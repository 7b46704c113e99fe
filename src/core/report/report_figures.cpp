#include "core/report/report_figures.h"

#include <cmath>

#include "core/response/frequency_grid.h"
#include "core/response/shown_values.h"
#include "core/response/smoothing.h"

namespace tonplot {

namespace {

// Half the width of the window a first impedance peak must top: a third of an octave.
const double kPeakWindowRatio = std::cbrt(2.0);

// The shown values of one slot within its limits, ascending in frequency.
struct Curve {
  std::vector<double> hz;
  std::vector<double> value;
  std::size_t size() const { return hz.size(); }
};

Curve ShownCurve(const ResponseSlot& slot) {
  Curve curve;
  const SmoothingWindow window = MakeSmoothingWindow(slot);
  for (int k = 0; k < kGridPoints; ++k) {
    if (!WithinLimits(slot, k)) continue;
    curve.hz.push_back(slot.Freqs[static_cast<std::size_t>(k)]);
    curve.value.push_back(ShownLevel(slot, window, k));
  }
  return curve;
}

std::optional<FrequencyValue> Highest(const Curve& c) {
  std::optional<FrequencyValue> best;
  for (std::size_t i = 0; i < c.size(); ++i)
    if (!best || c.value[i] > best->value) best = FrequencyValue{c.hz[i], c.value[i]};
  return best;
}

// Where the level reaches `threshold` between points i and j, on a logarithmic frequency axis.
double Crossing(const Curve& c, std::size_t i, std::size_t j, double threshold) {
  const double t = (threshold - c.value[i]) / (c.value[j] - c.value[i]);
  return c.hz[i] * std::pow(c.hz[j] / c.hz[i], t);
}

// Walks from point `start` by `step` to the first point below `threshold`; empty when the
// curve ends first, or when the band's own edge `start` lies below it already (the band then
// reaches beyond the pass band, and its edge is no fall point).
std::optional<double> FallPoint(const Curve& c, std::size_t start, int step, double threshold) {
  for (std::size_t i = start; i < c.size(); i += static_cast<std::size_t>(step)) {
    if (!(c.value[i] < threshold)) continue;
    if (i == start) return std::nullopt;
    return Crossing(c, i, i - static_cast<std::size_t>(step), threshold);
  }
  return std::nullopt;
}

void FrdFigures(const Curve& c, SlotFigures& f) {
  double sum = 0.0;
  std::size_t first = c.size(), last = 0, count = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c.hz[i] < f.bandLow || c.hz[i] > f.bandHigh) continue;
    sum += c.value[i];
    first = std::min(first, i);
    last = i;
    ++count;
  }
  if (count == 0) return;
  const double mean = sum / static_cast<double>(count);
  f.bandMean = mean;
  f.minus3Low = FallPoint(c, first, -1, mean - 3.0);
  f.minus6Low = FallPoint(c, first, -1, mean - 6.0);
  f.minus3High = FallPoint(c, last, 1, mean - 3.0);
  f.minus6High = FallPoint(c, last, 1, mean - 6.0);
  for (std::size_t i = first; i <= last; ++i)
    if (!f.maxDeviation || std::abs(c.value[i] - mean) > std::abs(f.maxDeviation->value))
      f.maxDeviation = FrequencyValue{c.hz[i], c.value[i] - mean};
}

// Point i tops every point within a third of an octave and stands above some point on each side.
bool IsFirstPeakCandidate(const Curve& c, std::size_t i) {
  bool lowerBelow = false, upperBelow = false;
  for (std::size_t j = i; j-- > 0 && c.hz[j] * kPeakWindowRatio >= c.hz[i];) {
    if (c.value[j] > c.value[i]) return false;
    lowerBelow = lowerBelow || c.value[j] < c.value[i];
  }
  for (std::size_t j = i + 1; j < c.size() && c.hz[j] <= c.hz[i] * kPeakWindowRatio; ++j) {
    if (c.value[j] > c.value[i]) return false;
    upperBelow = upperBelow || c.value[j] < c.value[i];
  }
  return lowerBelow && upperBelow;
}

void ZmaFigures(const Curve& c, SlotFigures& f) {
  std::size_t peak = 0;
  while (peak < c.size() && !IsFirstPeakCandidate(c, peak)) ++peak;
  if (peak == c.size()) return;
  f.firstPeak = FrequencyValue{c.hz[peak], c.value[peak]};
  for (std::size_t i = peak + 1; i < c.size(); ++i)
    if (!f.minAbovePeak || c.value[i] < f.minAbovePeak->value) f.minAbovePeak = FrequencyValue{c.hz[i], c.value[i]};
}

}  // namespace

std::vector<SlotFigures> ReportFigures(const SlotModel& state, const std::vector<ReportBand>& bands) {
  std::vector<SlotFigures> figures;
  for (int s = 0; s < SlotCount; ++s) {
    const ResponseSlot& slot = state.Slots[static_cast<std::size_t>(s)];
    if (!HoldsResponse(slot)) continue;
    SlotFigures f;
    f.slot = s;
    f.kind = slot.Kind;
    f.bandLow = slot.Fmin;
    f.bandHigh = slot.Fmax;
    for (const ReportBand& band : bands)
      if (band.slot == s) {
        f.bandLow = band.low;
        f.bandHigh = band.high;
      }
    const Curve curve = ShownCurve(slot);
    f.peak = Highest(curve);
    if (slot.Kind == kKindZma) ZmaFigures(curve, f);
    else FrdFigures(curve, f);
    figures.push_back(f);
  }
  return figures;
}

}  // namespace tonplot
