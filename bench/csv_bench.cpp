#include <benchmark/benchmark.h>

#include <string>

#include "core/report/slots_csv.h"
#include "core/response/frequency_grid.h"
#include "core/response/number_text.h"
#include "redraw_fixture.h"

namespace {

// The CSV of a full diagram's slots.
void BM_SlotsCsvText(benchmark::State& run) {
  const tonplot::TonplotState state = tonplot::bench::FullDiagramState();
  for (auto _ : run) benchmark::DoNotOptimize(tonplot::SlotsCsvText(state));
}
BENCHMARK(BM_SlotsCsvText)->Unit(benchmark::kMicrosecond);

// The grid's frequencies as the CSV writes them, through printf's "%8.2f" with the padding taken
// off (the text before) and through std::to_chars (the text now).
void BM_CsvNumbersPrintf(benchmark::State& run) {
  std::vector<double> grid;
  tonplot::BuildFrequencyGrid(grid);
  for (auto _ : run) {
    std::string text;
    for (const double f : grid) {
      const std::string field = tonplot::FormatNumber("%8.2f", f);
      text += field.substr(field.find_first_not_of(' '));
    }
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_CsvNumbersPrintf)->Unit(benchmark::kMicrosecond);

void BM_CsvNumbersToChars(benchmark::State& run) {
  std::vector<double> grid;
  tonplot::BuildFrequencyGrid(grid);
  for (auto _ : run) {
    std::string text;
    for (const double f : grid) tonplot::AppendFixed(text, f, 2);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_CsvNumbersToChars)->Unit(benchmark::kMicrosecond);

}  // namespace
