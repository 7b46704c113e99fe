#include "programs/tonplot-render/job_freshness.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/files/standard_output.h"
#include "programs/tonplot-render/job_files.h"

namespace tonplot {

namespace {

// A regular file's modification time in nanoseconds; empty when it cannot be examined or is
// something else (a folder, a FIFO, a device behind a link), which no run reads or writes.
std::optional<long long> ModifiedAt(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

}  // namespace

bool JobOutputsAreFresh(const RenderOptions& options) {
  const std::vector<std::string> outputs = OutputPaths(options);
  // What goes to standard output is never there to keep.
  if (outputs.empty() || options.report == "-" || options.csv == "-" ||
      std::any_of(outputs.begin(), outputs.end(), NamesStandardOutput))
    return false;
  long long newestInput = 0;
  for (const std::string& input : InputPaths(options)) {
    const std::optional<long long> at = ModifiedAt(input);
    if (!at) return false;
    newestInput = std::max(newestInput, *at);
  }
  // An output as old as an input may predate it.
  for (const std::string& output : outputs) {
    const std::optional<long long> at = ModifiedAt(output);
    if (!at || *at <= newestInput) return false;
  }
  return true;
}

}  // namespace tonplot
