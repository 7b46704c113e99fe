#include "programs/tonplot-render/render_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "core/files/progress_line.h"
#include "core/files/unique_fd.h"
#include "core/response/response_loader.h"
#include "core/response/response_reader.h"
#include "programs/tonplot-render/batch_lines.h"
#include "programs/tonplot-render/job_files.h"
#include "programs/tonplot-render/job_workers.h"
#include "programs/tonplot-render/render_job.h"
#include "programs/tonplot-render/render_options.h"
#include "programs/tonplot-render/shell_words.h"

namespace tonplot {

namespace {

constexpr int kRefusedStatus = 1;
constexpr int kUsageStatus = 2;
// A batch that is not a regular file (a pipe, a device) may be endless; past this size it is
// refused before any line runs.
constexpr std::size_t kPipeBatchMax = std::size_t{64} << 20;

// Every line of `message` with the line's prefix, so a two-line message box text stays one message.
std::string LineMessage(std::uint64_t line, std::string_view message) {
  const std::string prefix = "line " + std::to_string(line) + ": ";
  std::string text;
  for (;;) {
    const std::size_t end = message.find('\n');
    text += prefix;
    text += message.substr(0, end);
    text += '\n';
    if (end == std::string_view::npos) break;
    message.remove_prefix(end + 1);
  }
  return text;
}

void PrintLineMessage(std::uint64_t line, std::string_view message) {
  std::fputs(LineMessage(line, message).c_str(), stderr);
}

enum class LineKind { None, Job, Bad };

// What one batch line holds: no words (blank, a comment), a job's options, or an error saying why
// it is no invocation.
LineKind ParseJobLine(std::string_view line, RenderOptions& options, std::string& error) {
  // A NUL would cut a path short on its way to the file system.
  if (line.find('\0') != std::string_view::npos) {
    error = "a NUL byte in the line";
    return LineKind::Bad;
  }
  const std::optional<std::vector<std::string>> words = SplitShellWords(line, error);
  if (!words) return LineKind::Bad;
  if (words->empty()) return LineKind::None;
  std::optional<RenderOptions> parsed = ParseRenderOptions(*words, error);
  if (!parsed) return LineKind::Bad;
  if (parsed->help || parsed->version || parsed->batch || parsed->jobs) {
    error = "a batch line cannot hold --batch, --jobs, --help or --version";
    return LineKind::Bad;
  }
  error = ReplacedInputError(*parsed);
  if (!error.empty()) return LineKind::Bad;
  options = std::move(*parsed);
  return LineKind::Job;
}

// Whether the job writes the file `batch`: a batch that rewrote itself would not be there to run
// again.
bool WritesBatchFile(const RenderOptions& options, const struct stat& batch) {
  for (const std::string& path : OutputPaths(options)) {
    if (path == "-") continue;  // standard output
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && info.st_dev == batch.st_dev && info.st_ino == batch.st_ino) return true;
  }
  return false;
}

struct BatchInput {
  UniqueFd owned;
  int fd = -1;
  bool regular = false;  // anything else is bounded in size
  struct stat info {};
  std::string path;  // as given, for the message when it cannot be read
};

bool OpenInput(const std::string& path, BatchInput& input) {
  input.path = path;
  if (path != "-") input.owned = UniqueFd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  input.fd = path == "-" ? STDIN_FILENO : input.owned.get();
  if (input.fd < 0 || fstat(input.fd, &input.info) != 0 || S_ISDIR(input.info.st_mode)) return false;
  input.regular = S_ISREG(input.info.st_mode);
  return true;
}

// One job line, parsed once: what the workers run.
struct BatchJob {
  std::uint64_t line = 0;
  RenderOptions options;
};

// Reads every line, reporting each that is no invocation, and keeps the jobs in `jobs`. Returns
// the exit status that ends the batch here, or 0 to run it.
int ReadJobs(const BatchInput& input, std::vector<BatchJob>& jobs) {
  BatchLines lines(input.fd);
  bool valid = true;
  std::size_t size = 0;
  std::string line;
  for (BatchLines::Status status; (status = lines.Next(line)) != BatchLines::Status::End;) {
    if (status == BatchLines::Status::Failed) {
      std::fprintf(stderr, "%s\n", MessageText(kMsgCannotOpenFile, FileNameOf(input.path)).c_str());
      return kRefusedStatus;
    }
    if (status == BatchLines::Status::TooLong) {
      PrintLineMessage(lines.Number(), "longer than " + std::to_string(kBatchLineMax) + " bytes");
      valid = false;
      break;
    }
    size += line.size() + 1;
    if (!input.regular && size > kPipeBatchMax) {
      std::fputs("tonplot-render: a batch read from a pipe holds at most 64 MiB; give it as a file\n", stderr);
      valid = false;
      break;
    }
    RenderOptions options;
    std::string error;
    LineKind kind = ParseJobLine(line, options, error);
    if (kind == LineKind::Job && input.regular && WritesBatchFile(options, input.info)) {
      kind = LineKind::Bad;
      error = "a batch line cannot write the batch file";
    }
    if (kind == LineKind::Job && valid) jobs.push_back({lines.Number(), std::move(options)});
    if (kind != LineKind::Bad) continue;
    PrintLineMessage(lines.Number(), error);
    valid = false;
  }
  if (valid) return 0;
  std::fputs(RenderUsageLine, stderr);
  return kUsageStatus;
}

// Runs the jobs one after another in this process.
int RunInOrder(const std::vector<BatchJob>& jobs, const BatchRun& run, ProgressLine& progress) {
  run.startRenderer();
  RenderRunner runner;
  runner.SetSkipExisting(run.skipExisting);
  int status = 0;
  for (const BatchJob& job : jobs) {
    std::string message;
    const bool ok = runner.Run(job.options, message);
    progress.Done();
    if (!message.empty()) progress.Message(LineMessage(job.line, message));
    if (!ok) status = kRefusedStatus;
  }
  return status;
}

// Runs up to run.jobs jobs at once, each in a worker process forked with the parsed jobs.
int RunAtOnce(const std::vector<BatchJob>& jobs, const BatchRun& run, ProgressLine& progress) {
  int status = 0;
  RenderRunner runner;  // each worker's own copy draws its pictures
  runner.SetSkipExisting(run.skipExisting);
  JobWorkers workers(
      run.jobs, run.startRenderer,
      [&runner, &jobs](std::size_t job) {
        JobOutcome outcome;
        outcome.ok = runner.Run(jobs[job].options, outcome.message);
        return outcome;
      },
      [&status, &progress](const JobOutcome& outcome) {
        progress.Done();
        if (!outcome.message.empty()) progress.Message(LineMessage(outcome.line, outcome.message));
        if (!outcome.ok) status = kRefusedStatus;
      });
  for (std::size_t job = 0; job < jobs.size(); ++job) workers.Submit(jobs[job].line, job, FilesOf(jobs[job].options));
  workers.Finish();
  return status;
}

// Whether the progress line is shown: as forced, else only on a terminal that no job prints its
// own CSV or report on.
bool ProgressShown(const std::vector<BatchJob>& jobs, const BatchRun& run) {
  if (run.progress || !ShowProgress(std::nullopt, stderr)) return run.progress.value_or(false);
  if (isatty(STDOUT_FILENO) != 1) return true;
  for (const BatchJob& job : jobs)
    for (const std::string& path : OutputPaths(job.options))
      if (WritesStandardOutput(path)) return false;
  return true;
}

}  // namespace

int RunBatch(const BatchRun& run) {
  BatchInput input;
  if (!OpenInput(run.path, input)) {
    std::fprintf(stderr, "%s\n", MessageText(kMsgCannotOpenFile, FileNameOf(input.path)).c_str());
    return kRefusedStatus;
  }
  std::vector<BatchJob> jobs;
  if (const int status = ReadJobs(input, jobs); status != 0) return status;
  ProgressLine progress(stderr, jobs.size(), "lines", ProgressShown(jobs, run));
  return run.jobs > 1 ? RunAtOnce(jobs, run, progress) : RunInOrder(jobs, run, progress);
}

}  // namespace tonplot
