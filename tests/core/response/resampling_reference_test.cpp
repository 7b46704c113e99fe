// The reader finds each segment's grid points by binary search; these tests hold it to the plain
// scan from grid index 0 for every point, bit for bit.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/response/frequency_grid.h"
#include "core/response/response_reader.h"

namespace tonplot {
namespace {

// Both vectors hold one value per grid frequency, in grid order, so they compare directly with the
// slot's Magnitudes and Phases.
struct Arrays {
  std::vector<double> mags;
  std::vector<double> phases;
};

// The resampling as plainly as it can be written, for lines of blank-separated numbers.
Arrays ReferenceScan(const std::string& text, const std::vector<double>& F) {
  const std::size_t n = F.size();
  Arrays out{std::vector<double>(n, 0.0), std::vector<double>(n, 0.0)};
  // c is the newest frequency, level and phase, p the values they replaced. Starting c[0] at
  // GridFreqMin makes the first segment of an ordinary file run from there to its first point.
  double c[3] = {GridFreqMin, 0.0, 0.0};
  double p[3] = {0.0, 0.0, 0.0};
  bool first = true;
  std::size_t fillStart = 0;

  auto point = [&] {
    // Copying the first point's level and phase into p gives that segment slope 0, which fills the
    // head with constant values.
    if (first) {
      p[1] = c[1];
      p[2] = c[2];
      first = false;
    }
    std::size_t i = 0;
    for (; i < n; ++i) {
      const double f = F[i];
      // Grid frequencies ascend, so the first one above the new point ends the scan and is where
      // the tail would start. When the point lies below the previous one nothing is written, but
      // fillStart still moves back, so the tail later overwrites what earlier segments put there.
      if (f > c[0]) {
        fillStart = i;
        break;
      }
      if (f < p[0]) continue;
      const double den = std::log10(c[0]) - std::log10(p[0]);
      // A repeated frequency gives den 0 and a frequency of 0 or less has no finite logarithm.
      // Such segments take the new level and phase unsloped.
      const bool sloped = p[0] > 0 && c[0] > 0 && den != 0 && std::isfinite(den);
      if (sloped) {
        const double s = (c[1] - p[1]) / den;
        out.mags[i] = p[1] - s * std::log10(p[0]) + s * std::log10(f);
      } else {
        out.mags[i] = c[1];
      }
      const double d = p[2] - c[2];
      int w = 0;
      if (std::fabs(d + 360) < std::fabs(d)) w = 1;
      if (std::fabs(d - 360) < std::fabs(d)) w = w - 1;
      // At most one turn is taken per grid point, and c[2] keeps it for the next. A step from 0 to
      // 700 becomes 340 at the first grid point and -20 at the second, so a segment with few grid
      // points may end before its phase is fully unwrapped.
      c[2] = c[2] - 360 * w;
      double phase = c[2];
      if (sloped) {
        const double t = (c[2] - p[2]) / den;
        phase = p[2] - t * std::log10(p[0]) + t * std::log10(f);
      }
      while (phase < -180) phase += 360;
      while (phase > 180) phase -= 360;
      out.phases[i] = phase;
    }
    if (i == n) fillStart = n;
  };

  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream numbers(line);
    std::string token;
    int k = 0;
    while (numbers >> token) {
      // Columns shift one at a time, so a line of one or two numbers makes no point yet still
      // changes where the next segment starts and what the tail copies.
      p[k] = c[k];
      c[k] = std::strtod(token.c_str(), nullptr);
      if (++k == 3) point();
    }
  }
  for (std::size_t i = fillStart; i < n; ++i) {
    out.mags[i] = c[1];
    out.phases[i] = c[2];
  }
  return out;
}

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

struct Point {
  std::string freq;
  double mag;
  double phase;
};

// Points log-spaced from 3 Hz to 60 kHz, some exactly on grid frequencies, with a phase that
// wanders and now and then jumps by more than one and a half turns.
std::vector<Point> MakePoints(int count, unsigned seed, const std::vector<double>& grid) {
  std::mt19937 rng(seed);
  // Dividing the raw 32-bit output gives values from 0 up to but not including 1, the same with
  // every standard library, which the standard distributions do not promise.
  auto unit = [&] { return static_cast<double>(rng()) / 4294967296.0; };
  std::vector<Point> points;
  double phase = 0;
  for (int j = 0; j < count; ++j) {
    const double f = 3.0 * std::pow(20000.0, (j + unit() * 0.5) / count);
    std::string freq = Fixed(f, 3);
    // The random index, 0 to 998, ignores the ascending order of the other points, so these rows
    // can send the scan backwards.
    if (j % 7 == 3) freq = Fixed(grid[static_cast<std::size_t>(unit() * 999)], 2);
    phase += (unit() - 0.5) * 300;
    // Together with the wander of up to 150 degrees, the step as read is 550 to 850 degrees, more
    // than one turn can bring within 180.
    if (j % 11 == 5) phase += unit() < 0.5 ? -700 : 700;
    points.push_back({freq, -30 + 40 * unit(), phase});
  }
  return points;
}

std::string Render(const std::vector<Point>& points, bool extraLines) {
  std::string text = "Freq Mag Phase\n";
  for (std::size_t j = 0; j < points.size(); ++j) {
    const Point& p = points[j];
    text += p.freq + " " + Fixed(p.mag, 4) + " " + Fixed(p.phase, 4) + "\n";
    if (!extraLines) continue;
    if (j % 5 == 1) text += Fixed(p.mag, 1) + "\n";                     // one number
    if (j % 5 == 3) text += p.freq + " " + Fixed(p.mag + 3, 2) + "\n";  // two numbers
    if (j % 9 == 4) text += p.freq + " 0 170\n";                        // a repeated frequency
  }
  return text;
}

TEST(ResamplingReference, FastScanMatchesThePlainScan) {
  std::vector<double> grid;
  BuildFrequencyGrid(grid);
  const std::vector<Point> dense = MakePoints(3000, 1, grid);
  const std::vector<Point> sparse = MakePoints(40, 2, grid);
  std::vector<Point> descending(dense.rbegin(), dense.rend());
  std::vector<Point> shuffled = MakePoints(300, 3, grid);
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(4));
  std::vector<Point> fromZero = sparse;
  fromZero.insert(fromZero.begin(), {{"0", -12, 40}, {"-3", 5, -100}});

  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"dense ascending", Render(dense, false)},
      {"sparse ascending", Render(sparse, false)},
      {"descending", Render(descending, false)},
      {"random order", Render(shuffled, false)},
      {"with one- and two-number lines", Render(sparse, true)},
      {"dense with one- and two-number lines", Render(dense, true)},
      {"from 0 Hz and below", Render(fromZero, true)},
  };
  for (const Case& c : cases) {
    ResponseSlot slot;
    BuildFrequencyGrid(slot.Freqs);
    MemorySource source(c.text);
    ASSERT_TRUE(ReadResponseStream(source, kKindFrd, slot).ok) << c.what;
    const Arrays expected = ReferenceScan(c.text, grid);
    // Vectors of doubles compare with ==, without tolerance, so the formulas in ReferenceScan must
    // keep their order of operations: a rearranged sum may round differently.
    EXPECT_EQ(slot.Magnitudes, expected.mags) << c.what;
    EXPECT_EQ(slot.Phases, expected.phases) << c.what;
  }
}

}  // namespace
}  // namespace tonplot
