// Prints, as a Markdown table, the largest error of the minimum phase against each analytic
// system sampled on the program's grid as level only.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/response/frequency_grid.h"
#include "core/response/minimum_phase.h"
#include "core/response/smoothing.h"
#include "support/analytic_systems.h"

int main() {
  std::vector<double> grid;
  tonplot::BuildFrequencyGrid(grid);
  std::printf("| System | 10 Hz - 25 kHz | 5 - 10 Hz and 25 - 50 kHz |\n|---|---|---|\n");
  for (const tonplot::testing::AnalyticSystem& system : tonplot::testing::AnalyticSystems()) {
    std::vector<double> levels, expected;
    tonplot::testing::SampleSystem(system, grid, levels, expected);
    const std::vector<double> phases = tonplot::MinimumPhase(grid, levels);
    double inside = 0.0, ends = 0.0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
      const double error = std::fabs(tonplot::WrapPhase(phases[i] - expected[i]));
      double& worst = grid[i] >= 10.0 && grid[i] <= 25000.0 ? inside : ends;
      worst = std::max(worst, error);
    }
    std::printf("| %s | %.3f° | %.3f° |\n", system.name.c_str(), inside, ends);
  }
  return 0;
}
