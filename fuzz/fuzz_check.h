#pragma once

#include <cstdio>
#include <cstdlib>

// Aborts with a short note, so libFuzzer keeps the input that broke an invariant.
#define FUZZ_REQUIRE(cond)                                                        \
  do {                                                                            \
    if (!(cond)) {                                                                \
      std::fprintf(stderr, "invariant broken: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
      std::abort();                                                               \
    }                                                                             \
  } while (0)
