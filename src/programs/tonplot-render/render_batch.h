#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tonplot {

struct BatchRun {
  std::string path;              // "-" for standard input
  int jobs = 1;                  // how many lines may run at once, each in a worker process when more than one
  bool skipExisting = false;     // skip every line whose outputs are fresh
  std::optional<bool> progress;  // the progress line forced on or off; by default on a terminal only
  // Starts what drawing needs (Qt) in the calling process; called once in each process that runs
  // lines, before its first.
  std::function<void()> startRenderer;
};

// Runs every job line of the batch and returns the exit status: 0 when every job succeeded, 1 when
// any failed (each failure reported on standard error as "line N: MESSAGE", every line of a
// longer message so prefixed, in line order), 2 without running any job when a line is not a
// valid invocation. The outcome is the same for any number of jobs at once.
int RunBatch(const BatchRun& run);

}  // namespace tonplot
