#include "core/diagram/scale_ticks.h"

#include <algorithm>
#include <cmath>

#include "core/diagram/axis_mapping.h"
#include "core/response/number_text.h"

namespace tonplot {

namespace {

constexpr int kLabelledFrequencies[] = {5, 10, 20, 50, 100, 200, 500, 1000, 5000, 10000, 20000, 50000};
// No frequency above this carries a mark.
constexpr int kHighestMarkedFrequency = 50000;

// More dB samples than the largest range (100 dB in steps of 0.25) ever needs.
constexpr double kMaxDbSamples = 1000.0;
constexpr double kIntLimit = 2147483648.0;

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
  const int step = j < 100 ? 10 : j < 1000 ? 100 : j < 10000 ? 1000 : 10000;
  return (j / step + 1) * step;
}

bool IsLabelledFrequency(int j) {
  return std::find(std::begin(kLabelledFrequencies), std::end(kLabelledFrequencies), j) !=
         std::end(kLabelledFrequencies);
}

}  // namespace

int LabelStep(double span, double lowest, double highest) {
  if (!(lowest <= span && span <= highest)) return 10;
  if (span < 7) return 5;
  if (span < 15) return 10;
  if (span < 30) return 25;
  if (span < 70) return 50;
  if (span < 150) return 100;
  return 250;
}

std::vector<Tick> FrequencyTicks(const PlotFrame& frame) {
  std::vector<Tick> ticks;
  // Frequencies below 1 Hz have no logarithm and those above the last marked one get no mark.
  const int first = std::max(1, ToPixel(frame.ViewFreqMin));
  const int last = std::min(kHighestMarkedFrequency, ToPixel(frame.ViewFreqMax));
  for (int j = CarriesFrequencyMark(first) ? first : NextMarkedFrequency(first); j <= last;
       j = NextMarkedFrequency(j)) {
    ticks.push_back(
        {static_cast<double>(j), IsLabelledFrequency(j) ? FormatInt("%d", j) : std::string(), GridLineX(frame, j)});
  }
  return ticks;
}

std::vector<Tick> DbTicks(const PlotFrame& frame) {
  std::vector<Tick> ticks;
  const int step = DbLabelStep(frame.DbRange);
  // At a huge peak adding 0.25 no longer moves v, so the samples are counted as well.
  const double samples = std::min(frame.DbRange / 0.25 + 2.0, kMaxDbSamples);
  int sample = 0;
  for (double v = frame.DbScaleTop - frame.DbRange; v <= frame.DbScaleTop && sample < samples; v += 0.25, ++sample) {
    // A tenth count beyond int is no multiple of the step: such levels get no label.
    if (!(std::fabs(v * 10) < kIntLimit) || ToPixel(v * 10) % step != 0) continue;
    ticks.push_back({v, FormatNumber("%.1f", v), DbToYGrid(frame, v)});
  }
  return ticks;
}

std::vector<Tick> OhmTicks(const PlotFrame& frame) {
  std::vector<Tick> ticks;
  const int step = LabelStep(frame.ZMax, ZMaxLow, ZMaxHigh);
  for (double v = 0; v <= frame.ZMax; v += 0.25) {
    if (ToPixel(v * 10) % step != 0) continue;
    ticks.push_back({v, FormatNumber("%.1f", v), OhmToYGrid(frame, v)});
  }
  return ticks;
}

std::vector<Tick> DegreeTicks(const PlotFrame& frame) {
  std::vector<Tick> ticks;
  for (int m = 0; m <= 360; m += 30) ticks.push_back({180.0 - m, FormatInt("%d", 180 - m), DegreeGridRow(frame, m)});
  return ticks;
}

}  // namespace tonplot
