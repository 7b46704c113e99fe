#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "response/byte_source.h"
#include "response/frequency_grid.h"
#include "response/response_reader.h"

namespace {

constexpr int kLines = 1500000;

// A large FRD file written once per run into a temporary folder and removed at exit.
class LargeFrdFile {
 public:
  LargeFrdFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tonplot-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    path_ = dir_ + "/large.frd";
    std::FILE* out = std::fopen(path_.c_str(), "w");
    if (out == nullptr) std::abort();
    std::fputs("Frequency [Hz]  Magnitude [dB]  Phase [deg]\n", out);
    for (int i = 0; i < kLines; ++i) {
      const double f = 5.0 * std::pow(10000.0, static_cast<double>(i) / (kLines - 1));
      const double db = 85.0 - 12.0 * std::log10(1.0 + (100.0 / f) * (100.0 / f));
      const double deg = std::fmod(-0.05 * f, 360.0) + 180.0;
      std::fprintf(out, "%.4f\t%.4f\t%.4f\n", f, db, deg);
    }
    std::fclose(out);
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
void BM_ReadLinesBaseline(benchmark::State& state) {
  const LargeFrdFile& file = File();
  char line[512];
  for (auto _ : state) {
    std::FILE* in = std::fopen(file.path().c_str(), "r");
    if (in == nullptr) {
      state.SkipWithError("cannot open the file");
      return;
    }
    std::size_t lines = 0;
    while (std::fgets(line, sizeof line, in) != nullptr) ++lines;
    std::fclose(in);
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * file.bytes());
}
BENCHMARK(BM_ReadLinesBaseline)->Unit(benchmark::kMillisecond);

void BM_LoadResponseFile(benchmark::State& state) {
  const LargeFrdFile& file = File();
  tonplot::ResponseSlot slot;
  tonplot::BuildFrequencyGrid(slot.Freqs);
  for (auto _ : state) {
    const auto in = tonplot::OpenRegularFile(file.path());
    if (!in || !tonplot::ReadResponseStream(*in, tonplot::KindFrd, slot).ok) {
      state.SkipWithError("the file did not load");
      return;
    }
    benchmark::DoNotOptimize(slot.Peak);
  }
  state.SetBytesProcessed(state.iterations() * file.bytes());
}
BENCHMARK(BM_LoadResponseFile)->Unit(benchmark::kMillisecond);

}  // namespace
