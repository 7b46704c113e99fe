#pragma once

#include <string>

#include "render/render_job.h"

namespace tonplot {

// Runs every job line of the batch file at `path` ("-" for standard input) and returns the exit
// status: 0 when every job succeeded, 1 when any failed (each failure reported on standard error
// as "line N: MESSAGE"), 2 without running any job when a line is not a valid invocation.
int RunBatch(const std::string& path, RenderRunner& runner);

}  // namespace tonplot
