#include "core/response/minimum_phase.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "core/response/radix2_fft.h"

// The phase is the gain-phase integral of Bode, phi(u0) = 1/pi * integral of dA/du * ln coth(|u - u0| / 2) du,
// with A the level in nepers and u the log frequency. Taken on a uniform log grid it is one
// correlation of the slopes with a fixed kernel, worked out with the FFT: log frequency because
// the data are dense in it, and because the kernel dies away within a few nepers there, where a
// Hilbert transform on a linear frequency grid would need millions of points to resolve 5 Hz
// next to 50 kHz. The level is linear between grid points, so each step's weight is the exact
// integral of the kernel over it, and the slopes beyond the data add their own integral to infinity.

namespace tonplot {

namespace {

constexpr double kNepersPerDb = std::numbers::ln10 / 20.0;
constexpr double kKernelTotal = std::numbers::pi * std::numbers::pi / 4.0;  // the kernel's integral over u > 0
constexpr std::size_t kMinNodes = 2048;
constexpr std::size_t kMaxNodes = std::size_t{1} << 17;
constexpr int kSlopeSamples = 64;

// The sum over odd n of z^n / n^2 (Legendre's chi of order 2), for 0 <= z <= 0.42.
double OddDilog(double z) {
  double sum = 0.0, power = z;
  const double z2 = z * z;
  for (double n = 1.0; power > 1e-18; n += 2.0) {
    sum += power / (n * n);
    power *= z2;
  }
  return sum;
}

// The integral of ln coth(|t| / 2) from 0 to u. Its series in exp(-u) converges slowly near 0,
// where Landen's identity turns it into the same series in tanh(u / 2); they meet at
// u = asinh(1), where both arguments are sqrt(2) - 1.
double KernelIntegral(double u) {
  const double a = std::fabs(u);
  double w = 0.0;
  if (a > std::asinh(1.0)) {
    w = kKernelTotal - 2.0 * OddDilog(std::exp(-a));
  } else if (a > 0.0) {
    const double y = std::tanh(a / 2.0);
    w = 2.0 * OddDilog(y) - a * std::log(y);
  }
  return u < 0.0 ? -w : w;
}

// The level in nepers against log frequency, linear between the points and sloped beyond them.
class LevelModel {
 public:
  LevelModel(std::span<const double> freqs, std::span<const double> levelsDb) {
    logF_.reserve(freqs.size());
    level_.reserve(freqs.size());
    for (std::size_t i = 0; i < freqs.size(); ++i) {
      logF_.push_back(std::log(freqs[i]));
      level_.push_back(levelsDb[i] * kNepersPerDb);
    }
    const double first = logF_.front(), last = logF_.back();
    const double octave = std::min(std::numbers::ln2, last - first);
    lowSlope_ = FittedSlope(first, first + octave);
    highSlope_ = FittedSlope(last - octave, last);
  }

  double First() const { return logF_.front(); }
  double Last() const { return logF_.back(); }
  double LowSlope() const { return lowSlope_; }
  double HighSlope() const { return highSlope_; }

  double At(double u) const {
    if (u <= logF_.front()) return level_.front() + lowSlope_ * (u - logF_.front());
    if (u >= logF_.back()) return level_.back() + highSlope_ * (u - logF_.back());
    const std::size_t i = static_cast<std::size_t>(std::upper_bound(logF_.begin(), logF_.end(), u) - logF_.begin());
    const double t = (u - logF_[i - 1]) / (logF_[i] - logF_[i - 1]);
    return level_[i - 1] + t * (level_[i] - level_[i - 1]);
  }

 private:
  // The least-squares slope of the level over [a, b], taken at evenly spaced log frequencies.
  double FittedSlope(double a, double b) const {
    double sumU = 0.0, sumA = 0.0, sumUU = 0.0, sumUA = 0.0;
    for (int k = 0; k <= kSlopeSamples; ++k) {
      const double u = std::clamp(a + (b - a) * k / kSlopeSamples, logF_.front(), logF_.back());
      const double v = At(u);
      sumU += u;
      sumA += v;
      sumUU += u * u;
      sumUA += u * v;
    }
    const double n = kSlopeSamples + 1;
    const double spread = sumUU - sumU * sumU / n;
    return spread > 0.0 ? (sumUA - sumU * sumA / n) / spread : 0.0;
  }

  std::vector<double> logF_;
  std::vector<double> level_;
  double lowSlope_ = 0.0;
  double highSlope_ = 0.0;
};

// Sum over k of slopes[k] * kernel weight of step k seen from node j, for every node j of m,
// where w[i] is KernelIntegral(i * step): one circular convolution of twice the length.
std::vector<double> CorrelateSteps(const std::vector<double>& slopes, const std::vector<double>& w) {
  const std::size_t m = w.size(), size = 2 * m;
  // Real slopes and real weights share one transform, as its real and imaginary parts.
  std::vector<double> re(size), im(size);
  std::copy(slopes.begin(), slopes.end(), re.begin());
  // The weight of the step from node k to k + 1 seen from node j, at index j - k.
  im[0] = w[1];
  for (std::size_t n = 1; n < m; ++n) im[n] = w[n] - w[n - 1];
  for (std::size_t n = 1; n + 1 < m; ++n) im[size - n] = w[n + 1] - w[n];
  const Radix2Fft fft(size);
  fft.Forward(re, im);
  // Z = A + iB: A[k] = (Z[k] + conj Z[-k]) / 2, B[k] = (Z[k] - conj Z[-k]) / 2i; the product A * B
  // goes back. Both halves are written at once, k and -k reading the same pair.
  for (std::size_t k = 0; k <= m; ++k) {
    const std::size_t r = (size - k) % size;
    const double zr = re[k], zi = im[k], yr = re[r], yi = im[r];
    const double ar = (zr + yr) / 2, ai = (zi - yi) / 2, br = (zi + yi) / 2, bi = (yr - zr) / 2;
    re[k] = ar * br - ai * bi;
    im[k] = ar * bi + ai * br;
    re[r] = ar * br - ai * bi;
    im[r] = -(ar * bi + ai * br);
  }
  fft.Inverse(re, im);
  std::vector<double> sums(m);
  for (std::size_t j = 0; j < m; ++j) sums[j] = re[j] / static_cast<double>(size);
  return sums;
}

bool Rising(std::span<const double> freqs) {
  for (std::size_t i = 0; i < freqs.size(); ++i)
    if (!(freqs[i] > 0.0 && std::isfinite(freqs[i])) || (i > 0 && !(freqs[i] > freqs[i - 1]))) return false;
  return true;
}

bool Valid(std::span<const double> freqs, std::span<const double> levelsDb, std::span<const double> at) {
  if (freqs.empty() || freqs.size() != levelsDb.size() || !Rising(freqs)) return false;
  if (!std::all_of(levelsDb.begin(), levelsDb.end(), [](double v) { return std::isfinite(v); })) return false;
  return std::all_of(at.begin(), at.end(), [](double f) { return f > 0.0 && std::isfinite(f); });
}

}  // namespace

std::vector<double> MinimumPhaseAt(std::span<const double> freqs, std::span<const double> levelsDb,
                                   std::span<const double> at) {
  if (!Valid(freqs, levelsDb, at)) return {};
  if (freqs.size() == 1) return std::vector<double>(at.size(), 0.0);
  const LevelModel model(freqs, levelsDb);
  double lo = model.First(), hi = model.Last();
  for (const double f : at) {
    lo = std::min(lo, std::log(f));
    hi = std::max(hi, std::log(f));
  }
  const std::size_t m = std::clamp(std::bit_ceil(2 * freqs.size()), kMinNodes, kMaxNodes);
  const double step = (hi - lo) / static_cast<double>(m - 1);
  std::vector<double> level(m), slopes(m - 1), w(m);
  for (std::size_t j = 0; j < m; ++j) {
    level[j] = model.At(lo + step * static_cast<double>(j));
    w[j] = KernelIntegral(step * static_cast<double>(j));
  }
  for (std::size_t k = 0; k + 1 < m; ++k) slopes[k] = (level[k + 1] - level[k]) / step;
  std::vector<double> phase = CorrelateSteps(slopes, w);
  constexpr double kDegrees = 180.0 / (std::numbers::pi * std::numbers::pi);
  for (std::size_t j = 0; j < m; ++j) {
    // The slopes beyond the grid, from its ends to infinity.
    const double tails = model.LowSlope() * (kKernelTotal - w[j]) + model.HighSlope() * (kKernelTotal - w[m - 1 - j]);
    phase[j] = (phase[j] + tails) * kDegrees;
  }
  std::vector<double> result(at.size());
  for (std::size_t i = 0; i < at.size(); ++i) {
    const double t = (std::log(at[i]) - lo) / step;
    const std::size_t j = std::min(static_cast<std::size_t>(std::max(t, 0.0)), m - 2);
    const double frac = std::clamp(t - static_cast<double>(j), 0.0, 1.0);
    result[i] = phase[j] + frac * (phase[j + 1] - phase[j]);
  }
  return result;
}

std::vector<double> MinimumPhase(std::span<const double> freqs, std::span<const double> levelsDb) {
  return MinimumPhaseAt(freqs, levelsDb, freqs);
}

}  // namespace tonplot
