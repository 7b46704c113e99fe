#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/convert/convert_file.h"
#include "core/convert/converted_text.h"
#include "core/files/byte_source.h"
#include "core/response/frequency_grid.h"
#include "core/response/response_reader.h"
#include "large_frd.h"
#include "read_parse_baseline.h"

namespace {

// The large FRD file, written once per run into a temporary folder and removed at exit.
class LargeFrdFile {
 public:
  LargeFrdFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tonplot-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    path_ = dir_ + "/large.frd";
    if (!tonplot::bench::WriteLargeFrd(path_)) std::abort();
    bytes_ = static_cast<std::int64_t>(std::filesystem::file_size(path_));
  }
  ~LargeFrdFile() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  LargeFrdFile(const LargeFrdFile&) = delete;
  LargeFrdFile& operator=(const LargeFrdFile&) = delete;

  const std::string& path() const { return path_; }
  std::int64_t bytes() const { return bytes_; }

 private:
  std::string dir_;
  std::string path_;
  std::int64_t bytes_ = 0;
};

const LargeFrdFile& File() {
  static const LargeFrdFile file;
  return file;
}

// What any line-oriented reader has to pay: every line read, nothing parsed.
bool ReadLines(const std::string& path) {
  std::FILE* in = std::fopen(path.c_str(), "r");
  if (in == nullptr) return false;
  char line[512];
  std::size_t lines = 0;
  while (std::fgets(line, sizeof line, in) != nullptr) ++lines;
  std::fclose(in);
  benchmark::DoNotOptimize(lines);
  return true;
}

bool ReadAndParse(const std::string& path) {
  tonplot::bench::ParsedNumbers numbers;
  if (!tonplot::bench::ReadAndParse(path.c_str(), numbers)) return false;
  benchmark::DoNotOptimize(numbers.sum);
  return true;
}

// A whole load as a load button does it: the grid, then the file read onto it.
bool Load(const std::string& path) {
  tonplot::ResponseSlot slot;
  tonplot::BuildFrequencyGrid(slot.Freqs);
  const auto in = tonplot::OpenRegularFile(path);
  if (!in || !tonplot::ReadResponseStream(*in, tonplot::kKindFrd, slot).ok) return false;
  benchmark::DoNotOptimize(slot.Peak);
  return true;
}

// What tonplot-convert does with the file before writing it: read, the data lines found and
// converted, sorted if need be, and the text written in memory.
bool Convert(const std::string& path) {
  const auto in = tonplot::OpenRegularFile(path);
  tonplot::ConvertedExport converted;
  if (!in || !tonplot::ConvertExportStream(*in, converted, {}, tonplot::FileSizeOf(path))) return false;
  benchmark::DoNotOptimize(converted.text.data());
  return converted.points > 0;
}

void BM_ReadLinesBaseline(benchmark::State& state) {
  const LargeFrdFile& file = File();
  for (auto _ : state) {
    if (!ReadLines(file.path())) state.SkipWithError("cannot open the file");
  }
  state.SetBytesProcessed(state.iterations() * file.bytes());
}
BENCHMARK(BM_ReadLinesBaseline)->Unit(benchmark::kMillisecond);

void BM_ReadFastFloatBaseline(benchmark::State& state) {
  const LargeFrdFile& file = File();
  for (auto _ : state) {
    if (!ReadAndParse(file.path())) state.SkipWithError("cannot open the file");
  }
  state.SetBytesProcessed(state.iterations() * file.bytes());
}
BENCHMARK(BM_ReadFastFloatBaseline)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// The load's time, and its ratios to the two yardsticks timed in turn with it in each iteration
// (medians of the pairs), so that a machine whose speed drifts still gives a fair ratio.
void BM_LoadResponseFile(benchmark::State& state) {
  const LargeFrdFile& file = File();
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
  std::vector<double> toLines, toFastFloat;
  bool loadFirst = true;
  for (auto _ : state) {
    double load = 0.0, fastFloat = 0.0, lines = 0.0;
    bool ok = true;
    for (int step = 0; step < 3; ++step) {
      // The order turns each iteration, so no one of the three always finds the caches warm.
      const int which = loadFirst ? step : 2 - step;
      const Clock::time_point t0 = Clock::now();
      if (which == 0) ok &= Load(file.path());
      if (which == 1) ok &= ReadAndParse(file.path());
      if (which == 2) ok &= ReadLines(file.path());
      const double t = seconds(t0, Clock::now());
      (which == 0 ? load : which == 1 ? fastFloat : lines) = t;
    }
    loadFirst = !loadFirst;
    if (!ok) {
      state.SkipWithError("the file did not load");
      return;
    }
    state.SetIterationTime(load);
    toFastFloat.push_back(load / fastFloat);
    toLines.push_back(load / lines);
  }
  state.SetBytesProcessed(state.iterations() * file.bytes());
  state.counters["x_read_fast_float"] = Median(toFastFloat);
  state.counters["x_line_read"] = Median(toLines);
}
BENCHMARK(BM_LoadResponseFile)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

}  // namespace

namespace {

// Converting the file against loading it, timed in turn in each iteration; `x_load` is the
// median of the ratios.
void BM_ConvertExportFile(benchmark::State& state) {
  const LargeFrdFile& file = File();
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
  std::vector<double> toLoad;
  bool convertFirst = true;
  for (auto _ : state) {
    double convert = 0.0, load = 0.0;
    bool ok = true;
    for (int step = 0; step < 2; ++step) {
      const bool converting = (step == 0) == convertFirst;
      const Clock::time_point t0 = Clock::now();
      ok &= converting ? Convert(file.path()) : Load(file.path());
      (converting ? convert : load) = seconds(t0, Clock::now());
    }
    convertFirst = !convertFirst;
    if (!ok) {
      state.SkipWithError("the file did not convert");
      return;
    }
    state.SetIterationTime(convert);
    toLoad.push_back(convert / load);
  }
  state.SetBytesProcessed(state.iterations() * file.bytes());
  state.counters["x_load"] = Median(toLoad);
}
BENCHMARK(BM_ConvertExportFile)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

}  // namespace
