/*
 * Times building the frequency grid into one vector kept across iterations, and supplies the
 * benchmark program's main.
 */
#include <benchmark/benchmark.h>

#include "core/response/frequency_grid.h"

namespace {

void BM_BuildFrequencyGrid(benchmark::State& state) {
  std::vector<double> freqs;
  for (auto _ : state) benchmark::DoNotOptimize(tonplot::BuildFrequencyGrid(freqs));
}
BENCHMARK(BM_BuildFrequencyGrid);

}  // namespace

BENCHMARK_MAIN();
