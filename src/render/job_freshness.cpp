/*
 * Tells whether a render job's output files are all newer than the files it loads. FilesOf gathers
 * both lists from the options, and JobOutputsAreFresh compares the newest input with each output;
 * a file that cannot be examined makes the answer false.
 */
#include "render/job_freshness.h"

#include <sys/stat.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tonplot {

namespace {

// A file's modification time in nanoseconds; empty when it cannot be examined.
std::optional<long long> ModifiedAt(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

struct JobFiles {
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  bool writesStandardOutput = false;
};

JobFiles FilesOf(const RenderOptions& options) {
  JobFiles files;
  for (const RenderAction& action : options.actions) {
    if (const auto* load = std::get_if<LoadAction>(&action)) files.inputs.push_back(load->path);
    if (const auto* save = std::get_if<SaveAction>(&action)) files.outputs.push_back(save->path);
  }
  for (const std::string* output : {&options.output, &options.csv, &options.report})
    if (!output->empty()) files.outputs.push_back(*output);
  // A "-" also landed in the outputs above as if it were a path; this flag makes the caller return
  // before it looks that entry up.
  files.writesStandardOutput = options.report == "-" || options.csv == "-";
  return files;
}

}  // namespace

bool JobOutputsAreFresh(const RenderOptions& options) {
  const JobFiles files = FilesOf(options);
  // What goes to standard output is never there to keep.
  if (files.outputs.empty() || files.writesStandardOutput) return false;
  long long newestInput = 0;
  for (const std::string& input : files.inputs) {
    const std::optional<long long> at = ModifiedAt(input);
    if (!at) return false;
    newestInput = std::max(newestInput, *at);
  }
  for (const std::string& output : files.outputs) {
    const std::optional<long long> at = ModifiedAt(output);
    // Equal times count as stale, since the input may have been written last: with the newest
    // input at 500, an output at 500 fails and one at 501 passes.
    if (!at || *at <= newestInput) return false;
  }
  return true;
}

}  // namespace tonplot
