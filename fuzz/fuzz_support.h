#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/files/byte_source.h"
#include "core/response/frequency_grid.h"

// Aborts with a short note, so libFuzzer keeps the input that broke an invariant.
#define FUZZ_REQUIRE(cond)                                                               \
  do {                                                                                   \
    if (!(cond)) {                                                                       \
      std::fprintf(stderr, "invariant broken: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

// The frequency grid, built once per fuzzing process.
inline const std::vector<double>& FuzzGrid() {
  static const std::vector<double> grid = [] {
    std::vector<double> g;
    tonplot::BuildFrequencyGrid(g);
    return g;
  }();
  return grid;
}
