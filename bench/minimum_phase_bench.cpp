#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/response/frequency_grid.h"
#include "core/response/minimum_phase.h"

namespace {

// A woofer-like level: a second-order roll-off at 50 Hz and one at 2 kHz.
double WooferLevel(double f) {
  const double low = std::pow(f / 50.0, 4.0), high = std::pow(f / 2000.0, 4.0);
  return 10.0 * std::log10(low / (1.0 + low)) - 10.0 * std::log10(1.0 + high);
}

void Measure(benchmark::State& state, const std::vector<double>& freqs) {
  std::vector<double> levels;
  for (const double f : freqs) levels.push_back(WooferLevel(f));
  for (auto _ : state) benchmark::DoNotOptimize(tonplot::MinimumPhase(freqs, levels));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(freqs.size()));
}

// The program's own grid: 1000 points from 5 Hz to 50 kHz.
void BM_MinimumPhaseGrid(benchmark::State& state) {
  std::vector<double> grid;
  tonplot::BuildFrequencyGrid(grid);
  Measure(state, grid);
}
BENCHMARK(BM_MinimumPhaseGrid)->Unit(benchmark::kMicrosecond);

// A measurement program's export: 54,000 points evenly spaced up to 20 kHz.
void BM_MinimumPhaseExport(benchmark::State& state) {
  std::vector<double> freqs;
  for (int i = 1; i <= 54000; ++i) freqs.push_back(20000.0 * i / 54000.0);
  Measure(state, freqs);
}
BENCHMARK(BM_MinimumPhaseExport)->Unit(benchmark::kMillisecond);

}  // namespace
