// Well-formed response files built from the fuzzer's bytes, read by the real reader and by a
// plain scan written straight from the reading rules: both must agree bit for bit, so every
// shortcut the reader takes (binary searches, cached logarithms, fast number conversion) is
// held to the simple definition.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/files/byte_source.h"
#include "core/response/frequency_grid.h"
#include "core/response/response_reader.h"
#include "fuzz_support.h"

namespace {

using namespace tonplot;

struct Reference {
  bool ok = true;
  int errorLine = 0;
  std::vector<double> mags, phases;
  double peak = 0.0;
};

// The reading rules as plainly as they can be written, for lines without NULs, 0x1A or CRs,
// shorter than 511 characters.
Reference PlainRead(const std::string& text, char kind, const std::vector<double>& grid) {
  const std::size_t n = grid.size();
  Reference r;
  r.mags.assign(n, 0.0);
  r.phases.assign(n, 0.0);
  double c[3] = {GridFreqMin, 0.0, 0.0};
  double p[3] = {0.0, 0.0, 0.0};
  bool seen = false;
  std::size_t fill = 0;

  auto point = [&] {
    if (!seen) {
      p[1] = c[1];
      p[2] = c[2];
      seen = true;
    }
    std::size_t i = 0;
    for (; i < n; ++i) {
      const double f = grid[i];
      if (f > c[0]) break;
      if (f < p[0]) continue;
      const double span = std::log10(c[0]) - std::log10(p[0]);
      // Zero, negative or equal frequencies give no slope: the later point holds.
      const bool sloped = p[0] > 0.0 && c[0] > 0.0 && span != 0.0;
      if (sloped) {
        const double s = (c[1] - p[1]) / span;
        r.mags[i] = p[1] - s * std::log10(p[0]) + s * std::log10(f);
      } else {
        r.mags[i] = c[1];
      }
      const double d = p[2] - c[2];
      int w = 0;
      if (std::fabs(d + 360.0) < std::fabs(d)) w = 1;
      if (std::fabs(d - 360.0) < std::fabs(d)) w = w - 1;
      c[2] = c[2] - 360.0 * w;
      double phase = c[2];
      if (sloped) {
        const double t = (c[2] - p[2]) / span;
        phase = p[2] - t * std::log10(p[0]) + t * std::log10(f);
      }
      while (phase < -180.0) phase += 360.0;
      while (phase > 180.0) phase -= 360.0;
      r.phases[i] = phase;
    }
    fill = i;
  };

  std::size_t pos = text.find('\n');  // the first line is a header
  int line = 0;
  while (pos != std::string::npos && pos + 1 < text.size()) {
    const std::size_t start = pos + 1;
    pos = text.find('\n', start);
    const std::string body = text.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
    ++line;
    int k = 0;
    std::size_t t = 0;
    while (t < body.size()) {
      const char ch = body[t];
      if (!(ch == '+' || ch == '-' || (ch >= '0' && ch <= '9'))) {
        ++t;
        continue;
      }
      std::size_t e = t + 1;
      while (e < body.size() && (body[e] == '+' || body[e] == '-' || body[e] == '.' || body[e] == 'e' ||
                                 body[e] == 'E' || (body[e] >= '0' && body[e] <= '9'))) {
        ++e;
      }
      const double v = std::strtod(body.substr(t, e - t).c_str(), nullptr);
      t = e;
      if (k == 3) {
        r.ok = false;
        r.errorLine = line;
        return r;
      }
      p[k] = c[k];
      c[k] = v;
      if (++k == 3) point();
    }
  }
  if (!seen) {
    r.ok = false;  // no line held three numbers
    return r;
  }
  for (std::size_t i = fill; i < n; ++i) {
    r.mags[i] = c[1];
    r.phases[i] = c[2];
  }
  r.peak = kind == 'Z' ? 0.0 : -100.0;
  for (double m : r.mags) {
    if (m >= r.peak) r.peak = m;
  }
  return r;
}

std::string Printed(double v, int decimals, bool exponent) {
  char buf[64];
  std::snprintf(buf, sizeof buf, exponent ? "%.*e" : "%.*f", decimals, v);
  return buf;
}

// A file of lines with zero to four numbers: frequencies on, near and between grid points,
// repeated, descending, zero or negative now and then; levels and phases that wander and jump.
std::string MakeFile(FuzzedDataProvider& in, const std::vector<double>& grid) {
  static const char* const separators[] = {" ", "\t", " ; ", ", ", " dB ", " Hz\t", "  "};
  std::string text = "Freq dB Phase\n";
  double freq = 20.0;
  while (in.remaining_bytes() > 0 && text.size() < 64 * 1024) {
    const int count = in.ConsumeIntegralInRange(0, 40) == 0 ? 4 : in.ConsumeIntegralInRange(0, 3);
    std::string line = in.ConsumeBool() ? "" : "* ";
    for (int k = 0; k < count; ++k) {
      double v = 0.0;
      if (k == 0) {
        switch (in.ConsumeIntegralInRange(0, 9)) {
          case 0:
            v = grid[in.ConsumeIntegralInRange<std::size_t>(0, grid.size() - 1)];
            break;
          case 1:
            break;  // the same frequency again
          case 2:
            v = -in.ConsumeFloatingPointInRange(0.0, 100.0);
            break;
          case 3:
            v = freq / in.ConsumeFloatingPointInRange(1.0, 10.0);
            break;
          default:
            v = freq * in.ConsumeFloatingPointInRange(1.0, 1.5);
            break;
        }
        if (in.ConsumeIntegralInRange(0, 9) != 1) freq = v;
        v = freq;
      } else {
        v = in.ConsumeFloatingPointInRange(k == 1 ? -200.0 : -2000.0, k == 1 ? 200.0 : 2000.0);
      }
      // Up to 20 decimals: across the limits (2^53, 19 digits) of exact short-cut conversion.
      const int decimals =
          in.ConsumeIntegralInRange(0, 9) == 0 ? in.ConsumeIntegralInRange(7, 20) : in.ConsumeIntegralInRange(0, 6);
      line += Printed(v, decimals, in.ConsumeIntegralInRange(0, 7) == 0);
      line += separators[in.ConsumeIntegralInRange<std::size_t>(0, 6)];
    }
    text += line + "\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<double>& grid = FuzzGrid();
  FuzzedDataProvider in(data, size);
  const char kind = in.ConsumeBool() ? 'F' : 'Z';
  const std::string text = MakeFile(in, grid);

  ResponseSlot slot;
  slot.Freqs = grid;
  MemorySource source(text);
  const ReadResult got = ReadResponseStream(source, kind, slot);
  const Reference want = PlainRead(text, kind, grid);

  FUZZ_REQUIRE(got.ok == want.ok);
  FUZZ_REQUIRE(got.noPoints == (!want.ok && want.errorLine == 0));
  if (!want.ok) {
    FUZZ_REQUIRE(got.errorLine == want.errorLine);
    return 0;
  }
  for (std::size_t i = 0; i < grid.size(); ++i) {
    FUZZ_REQUIRE(slot.Magnitudes[i] == want.mags[i]);
    FUZZ_REQUIRE(slot.Phases[i] == want.phases[i]);
  }
  FUZZ_REQUIRE(slot.Peak == want.peak);
  return 0;
}
