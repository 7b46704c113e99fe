#include "core/response/radix2_fft.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace tonplot {

namespace {

void BitReverse(std::vector<std::complex<double>>& data) {
  const std::size_t n = data.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
}

}  // namespace

void Radix2Fft(std::vector<std::complex<double>>& data, bool inverse) {
  const std::size_t n = data.size();
  if (n < 2) return;
  BitReverse(data);
  // One table of the n / 2 turns serves every stage: a stage of length len steps through it by n / len.
  std::vector<std::complex<double>> turns(n / 2);
  const double sign = inverse ? 1.0 : -1.0;
  for (std::size_t k = 0; k < n / 2; ++k) {
    const double angle = sign * 2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
    turns[k] = {std::cos(angle), std::sin(angle)};
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::size_t half = len / 2, step = n / len;
    for (std::size_t start = 0; start < n; start += len) {
      for (std::size_t k = 0; k < half; ++k) {
        // Written out: the library's complex product checks for infinities on every call.
        const std::complex<double> a = data[start + k + half], w = turns[k * step];
        const std::complex<double> odd{a.real() * w.real() - a.imag() * w.imag(),
                                       a.real() * w.imag() + a.imag() * w.real()};
        data[start + k + half] = data[start + k] - odd;
        data[start + k] += odd;
      }
    }
  }
}

}  // namespace tonplot
