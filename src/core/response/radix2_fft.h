#pragma once

#include <cstddef>
#include <vector>

namespace tonplot {

// The discrete Fourier transform of one power-of-two size, on real and imaginary parts kept
// apart, with its table of turns worked out once.
class Radix2Fft {
 public:
  explicit Radix2Fft(std::size_t size);

  // X[k] = sum of x[n] * exp(-2 pi i k n / N), in place.
  void Forward(std::vector<double>& re, std::vector<double>& im) const { Transform(re, im, -1.0); }
  // The same with exp(+2 pi i k n / N): the inverse without its 1 / N.
  void Inverse(std::vector<double>& re, std::vector<double>& im) const { Transform(re, im, 1.0); }

 private:
  void Transform(std::vector<double>& re, std::vector<double>& im, double sign) const;

  std::size_t size_;
  std::vector<double> cos_;  // cos(2 pi k / N) for k < N / 2
  std::vector<double> sin_;  // sin(2 pi k / N)
};

}  // namespace tonplot
