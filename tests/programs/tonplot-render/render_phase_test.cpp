// The phase options of tonplot-render: a driver sum from level-only files, and what they refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "core/response/frequency_grid.h"
#include "core/response/smoothing.h"
#include "programs/tonplot-render/render_options.h"
#include "programs/tonplot-render/render_session.h"
#include "support/analytic_systems.h"
#include "support/child_process.h"
#include "support/file_fixtures.h"

namespace tonplot {
namespace {

using testing::AnalyticSystem;

// `system`'s level on the grid as a file without phase (its third column 0).
void WriteLevelOnly(const std::string& path, const AnalyticSystem& system) {
  std::vector<double> grid, levels, phases;
  BuildFrequencyGrid(grid);
  // The true phases are computed here but never written, so the program has to rebuild them from
  // the levels.
  testing::SampleSystem(system, grid, levels, phases);
  std::string text = "level only\n";
  for (std::size_t i = 0; i < grid.size(); ++i) {
    // snprintf cuts a line that is too long instead of overrunning the buffer; a row such as
    // "20.00 -3.000000 0" is far shorter.
    char line[64];
    std::snprintf(line, sizeof line, "%.2f %.6f 0\n", grid[i], levels[i]);
    text += line;
  }
  testing::WriteBytes(path, text);
}

// The options as the renderer takes them, applied in order to one session.
bool RunActions(RenderSession& session, const std::vector<std::string>& args, std::string& message) {
  // A parse error and a refused action both return false with their text in the same message. The
  // loop stops at the first refusal, and the actions before it stay applied to the session.
  const std::optional<RenderOptions> options = ParseRenderOptions(args, message);
  if (!options) return false;
  for (const RenderAction& action : options->actions)
    if (!session.Apply(action, message)) return false;
  return true;
}

// Second-order Butterworth filters and a closed box are minimum-phase systems, so their level
// alone determines their phase. That lets the sum of two files without phase be checked against
// the exact complex responses.
TEST(RenderPhase, DriverSumIsTheComplexSumOfMinimumPhases) {
  testing::TempDir dir;
  const AnalyticSystem box = testing::ClosedBox(0.7, 50.0), low = testing::ButterworthSystem(false, 2, 2000.0);
  // The lambda holds references to box and low, so both must outlive woofer.
  const AnalyticSystem woofer{"woofer", [&](double f) { return box.response(f) * low.response(f); }};
  const AnalyticSystem tweeter = testing::ButterworthSystem(true, 2, 2000.0);
  WriteLevelOnly(dir.File("woofer.frd"), woofer);
  WriteLevelOnly(dir.File("tweeter.frd"), tweeter);

  RenderSession session;
  std::string message;
  ASSERT_TRUE(RunActions(session,
                         {"--load", "f1=" + dir.File("woofer.frd"), "--load", "f2=" + dir.File("tweeter.frd"),
                          "--min-phase", "f1", "--min-phase", "f2", "--delay", "f2=0.12", "--invert", "f2", "--calc",
                          "f1", "+", "f2", "--save", "r=" + dir.File("sum.txt")},
                         message))
      << message;
  const ResponseSlot& sum = session.State().Slots[ResultSlot];
  for (std::size_t i = 0; i < sum.Freqs.size(); ++i) {
    const double f = sum.Freqs[i];
    // A minimum phase depends on the level at all frequencies, including those beyond the grid, so
    // the values near the grid's ends are left out of the comparison.
    if (f < 40.0 || f > 10000.0) continue;
    // The 0.12 ms of --delay in seconds. At 2000 Hz this is 0.24 of a turn, a lag of 86.4 degrees.
    // The minus sign in the next line stands for --invert.
    const std::complex<double> delay = std::polar(1.0, -2.0 * std::numbers::pi * f * 0.12e-3);
    const std::complex<double> expected = woofer.response(f) - tweeter.response(f) * delay;
    EXPECT_NEAR(sum.Magnitudes[i], 20.0 * std::log10(std::abs(expected)), 0.3) << f;
    // The difference is wrapped before it is judged: 179.5 against -179.5 degrees differs by 359,
    // yet the two angles are only one degree apart.
    EXPECT_NEAR(WrapPhase(sum.Phases[i] - std::arg(expected) * 180.0 / std::numbers::pi), 0.0, 2.0) << f;
  }
}

TEST(RenderPhase, PhaseOptionsOnAnEmptySlotAreRefused) {
  for (const char* option : {"--min-phase", "--invert"}) {
    // A new session for each option keeps the slot empty. The slot names are valid here, unlike in
    // the next test, so the refusal concerns what the slot holds and not how the option is
    // written.
    RenderSession session;
    std::string message;
    EXPECT_FALSE(RunActions(session, {option, "f3", "-o", "x.png"}, message));
    EXPECT_EQ(message, std::string(option) + " f3: the slot holds no response");
  }
  RenderSession session;
  std::string message;
  EXPECT_FALSE(RunActions(session, {"--delay", "r=1", "-o", "x.png"}, message));
  EXPECT_EQ(message, "--delay r: the slot holds no response");
}

// The delays cover a missing value, an empty one, a negative one, infinity, not-a-number, a number
// too large for a double and one with a unit after it. In a batch, one bad line makes the whole
// run a usage error, even after a well-formed line.
TEST(RenderPhase, BadSlotsAndDelaysAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string input;  // the batch's lines, read from standard input
  };
  const Case cases[] = {
      {{"--min-phase", "z1", "-o", "x.png"}, ""},
      {{"--min-phase", "f5", "-o", "x.png"}, ""},
      {{"--invert", "q", "-o", "x.png"}, ""},
      {{"--delay", "z2=1", "-o", "x.png"}, ""},
      {{"--delay", "f1", "-o", "x.png"}, ""},
      {{"--delay", "f1=", "-o", "x.png"}, ""},
      {{"--delay", "f1=-0.5", "-o", "x.png"}, ""},
      {{"--delay", "f1=inf", "-o", "x.png"}, ""},
      {{"--delay", "f1=nan", "-o", "x.png"}, ""},
      {{"--delay", "f1=1e999", "-o", "x.png"}, ""},
      {{"--delay", "f1=2ms", "-o", "x.png"}, ""},
      {{"--batch", "-"}, "--load f1=a.frd -o a.png\n--delay f1=-1 -o x.png\n"},
      {{"--batch", "-"}, "--min-phase z4 -o x.png\n"},
  };
  testing::TempDir dir;
  for (const Case& c : cases) {
    const testing::ChildResult run = testing::RunChild({TONPLOT_RENDER, c.args, dir.path(), {}, c.input});
    // Each case has at least two arguments, which the index relies on.
    EXPECT_EQ(run.status, 2) << c.args[1] << " " << c.input;
    EXPECT_NE(run.err.find("usage: tonplot-render"), std::string::npos) << run.err;
  }
  EXPECT_EQ(testing::EntryCount(dir.path()), 0u);
}

}  // namespace
}  // namespace tonplot
