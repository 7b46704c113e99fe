// Arbitrary bytes as an FRD and a ZMA file: a finished load holds finite values everywhere and
// the right peak, a line error names a line that exists, and the result never depends on how
// the bytes arrive in chunks.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/byte_source.h"
#include "core/response/frequency_grid.h"
#include "core/response/response_reader.h"
#include "fuzz_support.h"
#include "support/paced_source.h"

namespace {

using namespace tonplot;

// The number of lines a text reader can see after the first one: the text ends at 0x1A, carriage
// returns are dropped, the first read takes at most 49 characters and each later one 511.
int LinesAfterFirst(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    if (c == '\x1a') break;
    if (c != '\r') text += c;
  }
  std::size_t pos = 0;
  int reads = 0;
  bool first = true;
  while (pos < text.size()) {
    const std::size_t cap = first ? 49 : 511;
    for (std::size_t n = 0; pos < text.size() && n < cap; ++n) {
      if (text[pos++] == '\n') break;
    }
    if (!first) ++reads;
    first = false;
  }
  return reads;
}

struct Read {
  ReadResult result;
  ResponseSlot slot;
  int afterFirstLineCalls = 0;
};

Read ReadAll(ByteSource& in, char kind, const std::vector<double>& grid) {
  Read r;
  r.slot.Freqs = grid;
  r.result = ReadResponseStream(in, kind, r.slot, [&r] { ++r.afterFirstLineCalls; });
  return r;
}

void CheckLoaded(const Read& r, char kind, const std::vector<double>& grid) {
  FUZZ_REQUIRE(r.slot.Freqs == grid);
  FUZZ_REQUIRE(r.slot.Magnitudes.size() == grid.size());
  FUZZ_REQUIRE(r.slot.Phases.size() == grid.size());
  double peak = kind == 'F' ? -100.0 : 0.0;
  for (std::size_t i = 0; i < grid.size(); ++i) {
    FUZZ_REQUIRE(std::isfinite(r.slot.Magnitudes[i]));
    FUZZ_REQUIRE(std::isfinite(r.slot.Phases[i]));
    peak = std::max(peak, r.slot.Magnitudes[i]);
  }
  FUZZ_REQUIRE(r.slot.Peak == peak);
}

bool SameOutcome(const Read& a, const Read& b) {
  if (a.result.ok != b.result.ok || a.result.errorLine != b.result.errorLine) return false;
  if (a.result.noPoints != b.result.noPoints) return false;
  if (!a.result.ok) return true;
  return a.slot.Magnitudes == b.slot.Magnitudes && a.slot.Phases == b.slot.Phases && a.slot.Peak == b.slot.Peak;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<double>& grid = FuzzGrid();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int lines = LinesAfterFirst(bytes);

  Read frd;
  for (char kind : {'F', 'Z'}) {
    MemorySource whole(bytes);
    const Read r = ReadAll(whole, kind, grid);
    // The kind only decides where the peak search starts.
    if (kind == 'F') {
      frd = r;
    } else {
      FUZZ_REQUIRE(r.result.ok == frd.result.ok && r.result.errorLine == frd.result.errorLine);
      FUZZ_REQUIRE(!r.result.ok || (r.slot.Magnitudes == frd.slot.Magnitudes && r.slot.Phases == frd.slot.Phases));
    }
    FUZZ_REQUIRE(r.afterFirstLineCalls == 1);
    if (r.result.ok) {
      CheckLoaded(r, kind, grid);
    } else if (r.result.noPoints) {
      FUZZ_REQUIRE(r.result.errorLine == 0);
    } else {
      FUZZ_REQUIRE(r.result.errorLine >= 1 && r.result.errorLine <= lines);
    }
    // Line and buffer boundaries must not depend on how much each read returns.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{50}}) {
      tonplot::testing::PacedSource pieces(bytes, chunk);
      FUZZ_REQUIRE(SameOutcome(r, ReadAll(pieces, kind, grid)));
    }
  }
  return 0;
}
