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

// Hands out the bytes at most `chunk` at a time, as a slow pipe would.
class ChunkedSource : public tonplot::ByteSource {
 public:
  ChunkedSource(std::string_view bytes, std::size_t chunk) : bytes_(bytes), chunk_(chunk) {}
  std::size_t Read(char* buffer, std::size_t capacity) override {
    const std::size_t n = std::min({capacity, chunk_, bytes_.size() - pos_});
    std::copy_n(bytes_.data() + pos_, n, buffer);
    pos_ += n;
    return n;
  }

 private:
  std::string_view bytes_;
  std::size_t chunk_;
  std::size_t pos_ = 0;
};
