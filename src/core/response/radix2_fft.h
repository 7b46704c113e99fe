#pragma once

#include <complex>
#include <vector>

namespace tonplot {

// The discrete Fourier transform of `data` in place, whose size must be a power of two:
// X[k] = sum of x[n] * exp(-2 pi i k n / N), or with the opposite sign of the exponent when
// `inverse` is set (the inverse without its 1 / N).
void Radix2Fft(std::vector<std::complex<double>>& data, bool inverse = false);

}  // namespace tonplot
