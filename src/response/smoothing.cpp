/*
 * Averages a slot's magnitude and phase over a window of neighbouring grid points, leaving the
 * stored curves unchanged.
 */
#include "response/smoothing.h"

#include <cmath>

#include "response/frequency_grid.h"

namespace tonplot {

int SmoothingHalfWidth(int smoothingIndex) {
  static constexpr int kHalfWidths[] = {0, 2, 4, 9, 18, 27, 54};
  if (smoothingIndex < 0 || smoothingIndex > 6) return 0;
  return kHalfWidths[smoothingIndex];
}

double SmoothedValue(const ResponseSlot& slot, int k) {
  const int w = SmoothingHalfWidth(slot.SmoothingIndex);
  const auto& F = slot.Freqs;
  const auto& M = slot.Magnitudes;
  double sum = M[k];
  int count = 1;
  for (int n = k - w; n <= k + w; ++n) {
    // Point k is already in the sum; near the grid's ends the window shrinks and the mean is taken
    // over fewer points.
    if (n == k || n < 0 || n > GridPoints - 1) continue;
    if (F[n] < GridFreqMin || F[n] > GridFreqMax) continue;
    sum += M[n];
    ++count;
  }
  return sum / count;
}

double WrapPhase(double degrees) {
  if (!std::isfinite(degrees)) return degrees;
  // Whole turns are removed in one step: 190 gives ceil(10 / 360) = 1 turn and becomes -170, while
  // -180 and 180 both stay.
  if (degrees < -180.0) degrees += 360.0 * std::ceil((-180.0 - degrees) / 360.0);
  if (degrees > 180.0) degrees -= 360.0 * std::ceil((degrees - 180.0) / 360.0);
  return degrees;
}

double SmoothedPhase(const ResponseSlot& slot, int k) {
  const int w = SmoothingHalfWidth(slot.SmoothingIndex);
  const auto& F = slot.Freqs;
  const auto& P = slot.Phases;
  int count = 1;
  long long wraps = 0;
  double acc = (k - w < 0) ? P[0] : P[k - w];
  for (int J = k - w; J <= k + w - 1; ++J) {
    if (J < 0 || J + 1 > GridPoints - 1) continue;
    if (F[J] < slot.Fmin || F[J] > slot.Fmax) continue;
    const double diff = P[J] - P[J + 1];
    const double d = std::fabs(diff);
    // Going from 170 to -170, diff is 340 and wraps drops to -1, so the second point is added as
    // 190 and the mean is 180, not 0.
    if (std::fabs(diff + 360.0) < d) ++wraps;
    if (std::fabs(diff - 360.0) < d) --wraps;
    acc += P[J + 1] - 360.0 * static_cast<double>(wraps);
    ++count;
  }
  acc /= count;
  return WrapPhase(acc);
}

}  // namespace tonplot
