#include "render/render_batch.h"

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "render/shell_words.h"
#include "response/response_reader.h"
#include "files/unique_fd.h"

namespace tonplot {

namespace {

constexpr int kRefusedStatus = 1;
constexpr int kUsageStatus = 2;

struct BatchJob {
  int line = 0;
  RenderOptions options;
};

// The whole file; standard input for "-". A pipe is read to its end, as a shell script's input is.
bool ReadBatchText(const std::string& path, std::string& text) {
  const bool standardInput = path == "-";
  const UniqueFd opened(standardInput ? -1 : open(path.c_str(), O_RDONLY | O_CLOEXEC));
  const int fd = standardInput ? STDIN_FILENO : opened.get();
  if (fd < 0) return false;
  char buffer[65536];
  ssize_t n = 0;
  while ((n = read(fd, buffer, sizeof buffer)) != 0) {
    if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
    if (n < 0 && errno != EINTR) break;
  }
  return n == 0;
}

// A line holds a job unless it is blank or its first non-blank character is '#'.
bool IsJobLine(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line[first] != '#';
}

// The options of one job line, or nothing with `error` saying why the line is no invocation.
std::optional<RenderOptions> ParseJobLine(std::string_view line, std::string& error) {
  // A NUL would cut a path short on its way to the file system.
  if (line.find('\0') != std::string_view::npos) {
    error = "a NUL byte in the line";
    return std::nullopt;
  }
  const std::optional<std::vector<std::string>> words = SplitShellWords(line, error);
  if (!words) return std::nullopt;
  std::optional<RenderOptions> options = ParseRenderOptions(*words, error);
  if (options && (options->help || options->version || options->batch)) {
    error = "a batch line cannot hold --batch, --help or --version";
    return std::nullopt;
  }
  return options;
}

// Every job of the text, or false after reporting each line that is no invocation.
bool ParseJobs(std::string_view text, std::vector<BatchJob>& jobs) {
  bool valid = true;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    // A file written with CR LF line ends reads as one written with LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!IsJobLine(line)) continue;
    std::string error;
    std::optional<RenderOptions> options = ParseJobLine(line, error);
    if (options) {
      jobs.push_back({number, std::move(*options)});
      continue;
    }
    std::fprintf(stderr, "tonplot-render: line %d: %s\n", number, error.c_str());
    valid = false;
  }
  if (!valid) std::fputs(RenderUsageLine, stderr);
  return valid;
}

}  // namespace

int RunBatch(const std::string& path, RenderRunner& runner) {
  std::string text;
  if (!ReadBatchText(path, text)) {
    std::fprintf(stderr, "%s\n", MsgCannotOpenFile);
    return kRefusedStatus;
  }
  std::vector<BatchJob> jobs;
  if (!ParseJobs(text, jobs)) return kUsageStatus;
  int status = 0;
  for (const BatchJob& job : jobs) {
    std::string message;
    if (runner.Run(job.options, message)) continue;
    std::fprintf(stderr, "line %d: %s\n", job.line, message.c_str());
    status = kRefusedStatus;
  }
  return status;
}

}  // namespace tonplot
