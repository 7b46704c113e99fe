#include "core/response/smoothing.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/response/frequency_grid.h"

namespace tonplot {

namespace {

// The indices n with lo <= F[n] <= hi form one run because the grid ascends: [first, last], or
// first > last when there is none.
struct IndexRun {
  int first;
  int last;
};

IndexRun RunWithin(const std::vector<double>& F, double lo, double hi) {
  const auto begin = F.begin();
  const auto end = begin + kGridPoints;
  const int first = static_cast<int>(std::lower_bound(begin, end, lo) - begin);
  const int last = static_cast<int>(std::upper_bound(begin, end, hi) - begin) - 1;
  return {first, last};
}

// The window's mean when the plain sum overflowed: each term is scaled down first, so finite
// values give a finite mean (the true mean lies between the smallest and largest value).
double MeanOfScaledTerms(const double* M, int k, int lo, int hi, int count) {
  const double scale = 0.5 / count;
  double half = M[k] * scale;
  for (int n = lo; n <= hi; ++n)
    if (n != k) half += M[n] * scale;
  if (std::fabs(half) > DBL_MAX / 2) return std::copysign(DBL_MAX, half);
  return half * 2;
}

}  // namespace

int SmoothingHalfWidth(int smoothingIndex) {
  static constexpr int kHalfWidths[] = {0, 2, 4, 9, 18, 27, 54};
  if (smoothingIndex < 0 || smoothingIndex > 6) return 0;
  return kHalfWidths[smoothingIndex];
}

SmoothingWindow MakeSmoothingWindow(const ResponseSlot& slot) {
  SmoothingWindow window;
  window.halfWidth = SmoothingHalfWidth(slot.SmoothingIndex);
  const IndexRun grid = RunWithin(slot.Freqs, GridFreqMin, GridFreqMax);
  const IndexRun limits = RunWithin(slot.Freqs, slot.Fmin, slot.Fmax);
  window.gridFirst = grid.first;
  window.gridLast = grid.last;
  window.limitFirst = limits.first;
  window.limitLast = limits.last;
  if (window.halfWidth > 0 && !slot.Phases.empty()) {
    // A jump of more than half a turn between neighbours counts as a wrap; every window that
    // takes a step counts the same wrap, so each step is judged once here.
    const double* P = slot.Phases.data();
    window.stepWraps.assign(kGridPoints - 1, 0.0);
    const int hi = std::min(limits.last, kGridPoints - 2);
    for (int J = std::max(limits.first, 0); J <= hi; ++J) {
      const double diff = P[J] - P[J + 1];
      const double d = std::fabs(diff);
      double& wrap = window.stepWraps[static_cast<std::size_t>(J)];
      if (std::fabs(diff + 360.0) < d) wrap = 1.0;
      if (std::fabs(diff - 360.0) < d) wrap = -1.0;
    }
    window.nextWrap.assign(kGridPoints - 1, kGridPoints - 1);
    for (int J = kGridPoints - 2, next = kGridPoints - 1; J >= 0; --J) {
      const auto j = static_cast<std::size_t>(J);
      if (window.stepWraps[j] != 0.0) next = J;
      window.nextWrap[j] = next;
    }
  }
  return window;
}

double SmoothedValue(const ResponseSlot& slot, int k) { return SmoothedValue(slot, MakeSmoothingWindow(slot), k); }

double SmoothedValue(const ResponseSlot& slot, const SmoothingWindow& window, int k) {
  const int w = window.halfWidth;
  const double* M = slot.Magnitudes.data();
  double sum = M[k];
  if (w == 0) return sum;
  const int lo = std::max({k - w, 0, window.gridFirst});
  const int hi = std::min({k + w, kGridPoints - 1, window.gridLast});
  // The same additions in the same order as one step at a time, unrolled for the redraw.
  const int below = std::min(k - 1, hi);
#pragma GCC unroll 4
  for (int n = lo; n <= below; ++n) sum += M[n];
#pragma GCC unroll 4
  for (int n = std::max(lo, k + 1); n <= hi; ++n) sum += M[n];
  const int count = 1 + std::max(0, below - lo + 1) + std::max(0, hi - std::max(lo, k + 1) + 1);
  if (!std::isfinite(sum)) return MeanOfScaledTerms(M, k, lo, hi, count);
  return sum / count;
}

double WrapPhase(double degrees) {
  if (!std::isfinite(degrees) || (degrees >= -180.0 && degrees <= 180.0)) return degrees;
  // fmod drops whole turns exactly at any size, where counting the turns in doubles misses some;
  // adding 0.0 makes a whole number of turns +0, as turning one step at a time does.
  degrees = std::fmod(degrees, 360.0) + 0.0;
  if (degrees < -180.0) return degrees + 360.0;
  if (degrees > 180.0) return degrees - 360.0;
  return degrees;
}

double SmoothedPhase(const ResponseSlot& slot, int k) { return SmoothedPhase(slot, MakeSmoothingWindow(slot), k); }

double SmoothedPhase(const ResponseSlot& slot, const SmoothingWindow& window, int k) {
  const int w = window.halfWidth;
  const double* P = slot.Phases.data();
  // A window of one point: its mean is the point itself (divided by a count of 1).
  if (w == 0) return WrapPhase(P[k]);
  double acc = (k - w < 0) ? P[0] : P[k - w];
  const int lo = std::max({k - w, 0, window.limitFirst});
  const int hi = std::min({k + w - 1, kGridPoints - 2, window.limitLast});
  const int count = 1 + std::max(0, hi - lo + 1);
  // Whole turns counted so far, held as a double: exact for every count a window can reach.
  double wraps = 0.0;
  const double* stepWraps = window.stepWraps.data();
  const int* nextWrap = window.nextWrap.data();
  // Between two wrapping steps the shift 360 * wraps stays the same, so it is taken once per run.
  for (int J = lo; J <= hi;) {
    const int runEnd = std::min(hi + 1, nextWrap[J]);
    const double shift = 360.0 * wraps;
#pragma GCC unroll 4
    for (; J < runEnd; ++J) acc += P[J + 1] - shift;
    if (J <= hi) {
      wraps += stepWraps[J];
      acc += P[J + 1] - 360.0 * wraps;
      ++J;
    }
  }
  acc /= count;
  return WrapPhase(acc);
}

}  // namespace tonplot
