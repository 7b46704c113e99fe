#pragma once

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace tonplot::testing {

// A minimum-phase system given by its formula: the complex response at f Hz.
struct AnalyticSystem {
  std::string name;
  std::function<std::complex<double>(double f)> response;
};

// Butterworth denominators of orders 2 and 4 in s = j f / fc.
inline std::complex<double> Butterworth(int order, std::complex<double> s) {
  if (order == 2) return s * s + std::numbers::sqrt2 * s + 1.0;
  return (s * s + 0.7653668647301796 * s + 1.0) * (s * s + 1.8477590650225735 * s + 1.0);
}

inline AnalyticSystem ButterworthSystem(bool highPass, int order, double fc) {
  return {std::string(highPass ? "high-pass " : "low-pass ") + std::to_string(order) + " at " +
              std::to_string(static_cast<int>(fc)) + " Hz",
          [=](double f) {
            const std::complex<double> s(0.0, f / fc);
            return (highPass ? std::pow(s, order) : 1.0) / Butterworth(order, s);
          }};
}

// Second-order high-pass of quality q at fc: a closed box's woofer.
inline AnalyticSystem ClosedBox(double q, double fc) {
  return {"closed box Qts " + std::to_string(q).substr(0, 3) + " at " + std::to_string(static_cast<int>(fc)) + " Hz",
          [=](double f) {
            const std::complex<double> s(0.0, f / fc);
            return s * s / (s * s + s / q + 1.0);
          }};
}

inline AnalyticSystem BandPass(double q, double fc) {
  return {"band-pass 2 at " + std::to_string(static_cast<int>(fc)) + " Hz, Q " + std::to_string(q).substr(0, 3),
          [=](double f) {
            const std::complex<double> s(0.0, f / fc);
            return (s / q) / (s * s + s / q + 1.0);
          }};
}

// First-order shelf from 1 at low frequencies to `gain` at high ones, centred on fc.
inline AnalyticSystem Shelf(double gain, double fc) {
  const double zero = fc / std::sqrt(gain), pole = fc * std::sqrt(gain);
  return {"shelf " + std::string(gain > 1.0 ? "+" : "-") + "6 dB at " + std::to_string(static_cast<int>(fc)) + " Hz",
          [=](double f) { return std::complex<double>(1.0, f / zero) / std::complex<double>(1.0, f / pole); }};
}

// The systems the minimum phase is held to: every one meets the same bounds.
inline std::vector<AnalyticSystem> AnalyticSystems() {
  std::vector<AnalyticSystem> systems;
  for (const bool highPass : {true, false})
    for (const int order : {2, 4})
      for (const double fc : {80.0, 1000.0, 5000.0}) systems.push_back(ButterworthSystem(highPass, order, fc));
  systems.push_back(BandPass(1.0, 1000.0));
  systems.push_back(Shelf(2.0, 1000.0));
  systems.push_back(Shelf(0.5, 1000.0));
  systems.push_back(ClosedBox(0.7, 50.0));
  return systems;
}

// The level in dB and the phase in degrees of `system` at each of `freqs`.
inline void SampleSystem(const AnalyticSystem& system, const std::vector<double>& freqs, std::vector<double>& levels,
                         std::vector<double>& phases) {
  levels.clear();
  phases.clear();
  for (const double f : freqs) {
    const std::complex<double> h = system.response(f);
    levels.push_back(20.0 * std::log10(std::abs(h)));
    phases.push_back(std::arg(h) * 180.0 / std::numbers::pi);
  }
}

}  // namespace tonplot::testing
