/*
 * Keeps a count, a rate and the time left on one terminal line. The constructor draws it at zero,
 * Done counts an item and redraws once the interval has passed, and Message wipes the line, prints
 * its text and draws the line again. Finish, which the destructor also runs, wipes it and clears
 * on_, after which only Message still writes.
 */
#include "core/files/progress_line.h"

#include <unistd.h>

#include <cinttypes>
#include <cmath>

namespace tonplot {

namespace {

// Often enough to look alive, rarely enough to cost nothing beside the work.
constexpr auto kRedrawInterval = std::chrono::milliseconds(200);
// Back to the line's start, and the line erased to its end.
constexpr std::string_view kClear = "\r\x1b[K";

// 65 seconds give "1:05" and 3725 give "1:02:05".
std::string Duration(std::uint64_t seconds) {
  char text[32];
  if (seconds >= 3600)
    std::snprintf(text, sizeof text, "%" PRIu64 ":%02" PRIu64 ":%02" PRIu64, seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
  else std::snprintf(text, sizeof text, "%" PRIu64 ":%02" PRIu64, seconds / 60, seconds % 60);
  return text;
}

}  // namespace

ProgressLine::ProgressLine(std::FILE* out, std::uint64_t total, std::string_view unit, bool on)
    : out_(out), total_(total), unit_(unit), on_(on), start_(Clock::now()), drawn_(start_) {
  if (on_) Draw();
}

ProgressLine::~ProgressLine() { Finish(); }

std::string ProgressLine::Text(std::uint64_t done, std::uint64_t total, std::string_view unit,
                               Clock::duration elapsed) {
  const double seconds = std::chrono::duration<double>(elapsed).count();
  std::string text = std::to_string(done) + " of " + std::to_string(total) + " " + std::string(unit);
  // Without a finished item or elapsed time there is no rate to divide by.
  if (done == 0 || seconds <= 0) return text;
  const double rate = static_cast<double>(done) / seconds;
  char figures[64];
  std::snprintf(figures, sizeof figures, ", %.0f a second", rate);
  text += figures;
  // The unsigned difference would wrap once done passes total, so that counts as nothing left. 50
  // of 200 items in 10 seconds make a rate of 5, and 150 / 5 gives "0:30".
  const double left = static_cast<double>(total > done ? total - done : 0) / rate;
  return text + ", " + Duration(static_cast<std::uint64_t>(std::llround(left))) + " left";
}

void ProgressLine::Draw() {
  const std::string line = std::string(kClear) + Text(done_, total_, unit_, Clock::now() - start_);
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fflush(out_);
}

void ProgressLine::Done() {
  ++done_;
  if (!on_) return;
  const Clock::time_point now = Clock::now();
  // The last item is drawn even within the interval, so the full count shows.
  if (now - drawn_ < kRedrawInterval && done_ < total_) return;
  drawn_ = now;
  Draw();
}

void ProgressLine::Message(std::string_view text) {
  if (on_) std::fwrite(kClear.data(), 1, kClear.size(), out_);
  std::fwrite(text.data(), 1, text.size(), out_);
  if (on_) Draw();
  std::fflush(out_);
}

void ProgressLine::Finish() {
  // A second call does nothing, so the destructor does not wipe again after an explicit Finish.
  if (!on_) return;
  on_ = false;
  std::fwrite(kClear.data(), 1, kClear.size(), out_);
  std::fflush(out_);
}

bool ShowProgress(std::optional<bool> forced, std::FILE* out) {
  if (forced) return *forced;
  return isatty(fileno(out)) == 1;
}

}  // namespace tonplot
