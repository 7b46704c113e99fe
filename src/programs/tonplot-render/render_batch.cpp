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
// A batch that cannot be read twice (a pipe, a device) is kept in memory while it is checked, up
// to this size; a longer one is refused before any line runs.
constexpr std::size_t kKeptMax = std::size_t{64} << 20;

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
  options = std::move(*parsed);
  return LineKind::Job;
}

// Whether the job writes the file `batch` (read a second time as its lines run).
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
  bool regular = false;  // read a second time to run the lines; anything else is kept while checked
  struct stat info {};
};

bool OpenInput(const std::string& path, BatchInput& input) {
  if (path != "-") input.owned = UniqueFd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  input.fd = path == "-" ? STDIN_FILENO : input.owned.get();
  if (input.fd < 0 || fstat(input.fd, &input.info) != 0 || S_ISDIR(input.info.st_mode)) return false;
  input.regular = S_ISREG(input.info.st_mode) && lseek(input.fd, 0, SEEK_CUR) >= 0;
  return true;
}

// What the first pass learns of the jobs for the progress line.
struct JobCount {
  std::uint64_t jobs = 0;
  bool standardOutput = false;  // a job writes its CSV or report there
};

// The first pass: reports every line that is no invocation and counts the jobs; `kept` receives
// the text when it cannot be read again. Returns the exit status that ends the batch here, or 0
// to run it.
int CheckLines(const BatchInput& input, std::string* kept, JobCount& count) {
  BatchLines lines(input.fd);
  bool valid = true;
  std::string line;
  for (BatchLines::Status status; (status = lines.Next(line)) != BatchLines::Status::End;) {
    if (status == BatchLines::Status::Failed) {
      std::fprintf(stderr, "%s\n", kMsgCannotOpenFile);
      return kRefusedStatus;
    }
    if (status == BatchLines::Status::TooLong) {
      PrintLineMessage(lines.Number(), "longer than " + std::to_string(kBatchLineMax) + " bytes");
      valid = false;
      break;
    }
    if (kept && kept->size() + line.size() + 1 > kKeptMax) {
      std::fputs("tonplot-render: a batch read from a pipe holds at most 64 MiB; give it as a file\n", stderr);
      valid = false;
      break;
    }
    if (kept) kept->append(line).push_back('\n');
    RenderOptions options;
    std::string error;
    LineKind kind = ParseJobLine(line, options, error);
    if (kind == LineKind::Job && input.regular && WritesBatchFile(options, input.info)) {
      kind = LineKind::Bad;
      error = "a batch line cannot write the batch file";
    }
    if (kind == LineKind::Job) {
      ++count.jobs;
      count.standardOutput = count.standardOutput || options.csv == "-" || options.report == "-";
    }
    if (kind != LineKind::Bad) continue;
    PrintLineMessage(lines.Number(), error);
    valid = false;
  }
  if (valid) return 0;
  std::fputs(RenderUsageLine, stderr);
  return kUsageStatus;
}

JobOutcome RunJobLine(RenderRunner& runner, std::uint64_t number, const std::string& line) {
  JobOutcome outcome{number, false, {}};
  RenderOptions options;
  // The line was checked; it can only fail here if the file changed in between.
  if (ParseJobLine(line, options, outcome.message) != LineKind::Job) return outcome;
  outcome.ok = runner.Run(options, outcome.message);
  return outcome;
}

// The second pass over the checked lines, one after another in this process.
int RunInOrder(BatchLines& lines, const BatchRun& run, ProgressLine& progress) {
  run.startRenderer();
  RenderRunner runner;
  runner.SetSkipExisting(run.skipExisting);
  int status = 0;
  std::string line;
  while (lines.Next(line) == BatchLines::Status::Line) {
    RenderOptions options;
    JobOutcome outcome{lines.Number(), false, {}};
    const LineKind kind = ParseJobLine(line, options, outcome.message);
    if (kind == LineKind::None) continue;
    if (kind == LineKind::Job) {
      outcome.ok = runner.Run(options, outcome.message);
      progress.Done();
    }
    if (outcome.ok) continue;
    progress.Message(LineMessage(outcome.line, outcome.message));
    status = kRefusedStatus;
  }
  return status;
}

// The second pass with up to run.jobs lines at once, each in a worker process.
int RunAtOnce(BatchLines& lines, const BatchRun& run, ProgressLine& progress) {
  int status = 0;
  RenderRunner runner;  // each worker's own copy draws its pictures
  runner.SetSkipExisting(run.skipExisting);
  JobWorkers workers(
      run.jobs, run.startRenderer,
      [&runner](std::uint64_t number, const std::string& line) { return RunJobLine(runner, number, line); },
      [&status, &progress](const JobOutcome& outcome) {
        progress.Done();
        if (outcome.ok) return;
        progress.Message(LineMessage(outcome.line, outcome.message));
        status = kRefusedStatus;
      });
  std::string line;
  while (lines.Next(line) == BatchLines::Status::Line) {
    RenderOptions options;
    std::string error;
    const LineKind kind = ParseJobLine(line, options, error);
    if (kind == LineKind::Job) workers.Submit(lines.Number(), line, FilesOf(options));
    if (kind == LineKind::Bad) workers.Settled({lines.Number(), false, error});
  }
  workers.Finish();
  return status;
}

}  // namespace

int RunBatch(const BatchRun& run) {
  BatchInput input;
  if (!OpenInput(run.path, input)) {
    std::fprintf(stderr, "%s\n", kMsgCannotOpenFile);
    return kRefusedStatus;
  }
  std::string kept;
  JobCount count;
  if (const int status = CheckLines(input, input.regular ? nullptr : &kept, count); status != 0) return status;
  if (input.regular && lseek(input.fd, 0, SEEK_SET) != 0) {
    std::fprintf(stderr, "%s\n", kMsgCannotOpenFile);
    return kRefusedStatus;
  }
  BatchLines lines = input.regular ? BatchLines(input.fd) : BatchLines(std::string_view(kept));
  // Unless forced, the line stays off a terminal that the jobs' own text goes to as well.
  const bool shown = run.progress
                         ? *run.progress
                         : ShowProgress(std::nullopt, stderr) && !(count.standardOutput && isatty(STDOUT_FILENO));
  ProgressLine progress(stderr, count.jobs, "lines", shown);
  return run.jobs > 1 ? RunAtOnce(lines, run, progress) : RunInOrder(lines, run, progress);
}

}  // namespace tonplot
