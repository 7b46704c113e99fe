#include "core/response/radix2_fft.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace tonplot {

namespace {

void BitReverse(std::vector<double>& re, std::vector<double>& im) {
  const std::size_t n = re.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) {
      std::swap(re[i], re[j]);
      std::swap(im[i], im[j]);
    }
  }
}

constexpr std::size_t kShortStage = 64;

// The pair a and a + half, turned by w.
inline void Butterfly(double* re, double* im, std::size_t half, double wr, double wi) {
  const double br = re[half] * wr - im[half] * wi;
  const double bi = re[half] * wi + im[half] * wr;
  re[half] = re[0] - br;
  im[half] = im[0] - bi;
  re[0] += br;
  im[0] += bi;
}

}  // namespace

Radix2Fft::Radix2Fft(std::size_t size) : size_(size), cos_(size / 2), sin_(size / 2) {
  for (std::size_t k = 0; k < size / 2; ++k) {
    const double angle = 2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(size);
    cos_[k] = std::cos(angle);
    sin_[k] = std::sin(angle);
  }
}

void Radix2Fft::Transform(std::vector<double>& re, std::vector<double>& im, double sign) const {
  const std::size_t n = size_;
  if (n < 2 || re.size() != n || im.size() != n) return;
  BitReverse(re, im);
  // One table serves every stage: a stage of length len steps through it by n / len. Short
  // stages take each turn once for all their blocks, long ones sweep each block in order.
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::size_t half = len / 2, step = n / len;
    if (half < kShortStage) {
      for (std::size_t k = 0; k < half; ++k) {
        const double wr = cos_[k * step], wi = sign * sin_[k * step];
        for (std::size_t start = k; start < n; start += len)
          Butterfly(re.data() + start, im.data() + start, half, wr, wi);
      }
      continue;
    }
    for (std::size_t start = 0; start < n; start += len) {
      double* const ar = re.data() + start;
      double* const ai = im.data() + start;
      for (std::size_t k = 0; k < half; ++k) Butterfly(ar + k, ai + k, half, cos_[k * step], sign * sin_[k * step]);
    }
  }
}

}  // namespace tonplot
