#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace tonplot {

// One line on a terminal that tells how far long work has come: items done of all, items a
// second and the time left, redrawn in place a few times a second and cleared at the end.
// Messages printed through it appear above the line, whole. When off it prints only messages.
class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;

  // `unit` names the items ("lines", "files"). `on` is usually ShowProgress's answer.
  ProgressLine(std::FILE* out, std::uint64_t total, std::string_view unit, bool on);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // One more item finished.
  void Done();
  // Prints `text`, which ends in a line feed, above the line.
  void Message(std::string_view text);
  // Takes the line away; later messages print as they would without it.
  void Finish();

  // The line as drawn after `done` items in `elapsed`.
  static std::string Text(std::uint64_t done, std::uint64_t total, std::string_view unit, Clock::duration elapsed);

 private:
  void Draw();

  std::FILE* out_;
  std::uint64_t total_;
  std::string unit_;
  bool on_;
  std::uint64_t done_ = 0;
  Clock::time_point start_;
  Clock::time_point drawn_;
};

// Whether to show the line: as forced by --progress or --no-progress, else only when `out` is a
// terminal, so a pipe or a log never receives it.
bool ShowProgress(std::optional<bool> forced, std::FILE* out);

}  // namespace tonplot
