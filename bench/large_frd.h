#pragma once

// The large FRD file the reader is measured on: 1.5 million points from 5 Hz to 50 kHz, printed
// "%.4f" with tabs, as measurement programs write them.

#include <cmath>
#include <cstdio>
#include <string>

namespace tonplot::bench {

inline constexpr int kLargeFrdLines = 1500000;

// Writes the file; false when it cannot be written.
inline bool WriteLargeFrd(const std::string& path, int lines = kLargeFrdLines) {
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (out == nullptr) return false;
  std::fputs("Frequency [Hz]  Magnitude [dB]  Phase [deg]\n", out);
  for (int i = 0; i < lines; ++i) {
    const double f = 5.0 * std::pow(10000.0, static_cast<double>(i) / (lines - 1));
    const double db = 85.0 - 12.0 * std::log10(1.0 + (100.0 / f) * (100.0 / f));
    const double deg = std::fmod(-0.05 * f, 360.0) + 180.0;
    std::fprintf(out, "%.4f\t%.4f\t%.4f\n", f, db, deg);
  }
  return std::fclose(out) == 0;
}

}  // namespace tonplot::bench
