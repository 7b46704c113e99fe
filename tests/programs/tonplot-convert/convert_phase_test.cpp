// tonplot-convert --phase and --force: which files get which phase, and what is refused.
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/convert/export_reader.h"
#include "core/response/smoothing.h"
#include "programs/tonplot-convert/convert_options.h"
#include "support/analytic_systems.h"
#include "support/child_process.h"
#include "support/file_fixtures.h"

namespace tonplot {
namespace {

using testing::ChildResult;
using testing::ReadBytes;
using testing::WriteBytes;

// 2 kHz high-pass of order 2 from 20 Hz to 20 kHz, as level only or with its phase.
std::string HighPassExport(bool withPhase) {
  const testing::AnalyticSystem system = testing::ButterworthSystem(true, 2, 2000.0);
  // The header names two columns even when a third one, the phase, follows, so the two kinds of
  // file differ only in their data lines.
  std::string text = "Freq(Hz) SPL(dB)\n";
  // The frequency grows by 1/24 octave a step: 239 steps lead from 20 Hz to about 19897 Hz and the
  // next would pass the bound, so the file holds 240 points.
  for (double f = 20.0; f <= 20000.0 * 1.0001; f *= std::pow(2.0, 1.0 / 24.0)) {
    const std::complex<double> h = system.response(f);
    char line[96];
    if (withPhase)
      std::snprintf(line, sizeof line, "%.4f %.5f %.4f\n", f, 20.0 * std::log10(std::abs(h)),
                    std::arg(h) * 180.0 / std::numbers::pi);
    else std::snprintf(line, sizeof line, "%.4f %.5f\n", f, 20.0 * std::log10(std::abs(h)));
    text += line;
  }
  return text;
}

// A voice coil's resistance and inductance: 6 ohm and 1 mH, an impedance of minimum phase.
std::string CoilImpedance() {
  std::string text = "Freq Ohm\n";
  for (double f = 10.0; f <= 40000.0; f *= std::pow(2.0, 1.0 / 12.0)) {
    char line[64];
    // The reactance is 2 pi f times 1 mH, or 2e-3 pi f. Near 955 Hz it equals the 6 ohm, which
    // gives about 8.49 ohm at 45 degrees; only the magnitude is written.
    std::snprintf(line, sizeof line, "%.4f %.6f\n", f,
                  std::abs(std::complex<double>(6.0, 2e-3 * std::numbers::pi * f)));
    text += line;
  }
  return text;
}

class ConvertPhase : public ::testing::Test {
 protected:
  testing::TempDir dir;

  // The temporary folder is the child's working directory, so tests pass bare file names and
  // expect them in messages without a path.
  ChildResult Run(const std::vector<std::string>& args) const {
    return testing::RunChild({TONPLOT_CONVERT, args, dir.path(), {}, {}});
  }
  std::string File(const std::string& name) const { return dir.File(name); }
  std::vector<ExportPoint> Points(const std::string& name) const {
    return ReadExportPoints(ReadBytes(File(name))).points;
  }
};

TEST_F(ConvertPhase, MinimumPhaseForFilesWithoutOneAndForcedOnly) {
  WriteBytes(File("level.txt"), HighPassExport(false));
  WriteBytes(File("phase.txt"), HighPassExport(true));
  WriteBytes(File("coil.zma"), CoilImpedance());
  // Standard error has to equal `warning` exactly, so an empty one demands a silent run.
  struct Case {
    std::vector<std::string> args;
    std::string warning;
    bool minimum;  // the phase written is the minimum phase, else the file's own
  };
  const Case cases[] = {
      {{"--phase", "min", "level.txt"}, "", true},
      {{"--phase", "min", "phase.txt"}, "phase.txt: has a phase of its own, kept (--force replaces it)\n", false},
      {{"--phase", "min", "--force", "phase.txt"}, "", true},
      {{"--force", "--phase", "keep", "phase.txt"}, "", false},
      {{"--phase", "min", "coil.zma"}, "", true},
  };
  for (const Case& c : cases) {
    const std::string input = c.args.back();
    std::vector<std::string> args = c.args;
    // The input must stay last in each case, because the output option goes in just before it:
    // --phase min level.txt becomes --phase min -o out.frd level.txt.
    args.insert(args.end() - 1, {"-o", "out.frd"});
    const ChildResult run = Run(args);
    // The cases share one output name, so a failed run must stop here: out.frd could still hold
    // the previous case's result.
    ASSERT_EQ(run.status, 0) << input << run.err;
    EXPECT_EQ(run.err, c.warning) << input;
    const std::vector<ExportPoint> out = Points("out.frd");
    // The input, read by the same reader, is the reference: levels and a kept phase must come
    // through exactly, with no tolerance.
    const std::vector<ExportPoint> own = ReadExportPoints(ReadBytes(File(input))).points;
    ASSERT_EQ(out.size(), own.size()) << input;
    const bool coil = input == "coil.zma";
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double f = out[i].freq;
      EXPECT_EQ(out[i].level, own[i].level);
      // Both systems are of minimum phase, so a formula gives the expected value: atan(2 pi f L /
      // R) for the coil, and the filter's own response, 90 degrees at 2 kHz.
      const double expected =
          coil ? std::atan(2e-3 * std::numbers::pi * f / 6.0) * 180.0 / std::numbers::pi
               : std::arg(testing::ButterworthSystem(true, 2, 2000.0).response(f)) * 180.0 / std::numbers::pi;
      if (!c.minimum) {
        EXPECT_EQ(out[i].phase, own[i].phase) << input << " at " << f;
      } else if (f >= 2.0 * out.front().freq && f <= out.back().freq / 2.0) {
        // Minimum phase depends on the level at all frequencies and the file ends at both sides,
        // so an octave there is left out: the filter is checked from 40 Hz to about 9949 Hz.
        // Wrapping makes 179.9 and -179.9 degrees 0.2 apart.
        EXPECT_NEAR(WrapPhase(out[i].phase - expected), 0.0, 1.0) << input << " at " << f;
      }
    }
  }
}

// Without --force nothing changes for any file: the default, zero and keep are today's output.
TEST_F(ConvertPhase, ZeroAndKeepWriteWhatTheDefaultWrites) {
  WriteBytes(File("level.txt"), HighPassExport(false));
  WriteBytes(File("phase.txt"), HighPassExport(true));
  for (const std::string input : {"level.txt", "phase.txt"}) {
    // Without -o the result comes on standard output and is compared whole.
    const std::string plain = Run({input}).out;
    ASSERT_FALSE(plain.empty());
    for (const std::string choice : {"zero", "keep"}) EXPECT_EQ(Run({"--phase", choice, input}).out, plain) << choice;
    EXPECT_EQ(Run({"--phase", "keep", "--force", input}).out, plain);
  }
  // Only together with --force does zero discard a phase the file has; above, zero alone left it
  // in place.
  ASSERT_EQ(Run({"--phase", "zero", "--force", "-o", "zero.frd", "phase.txt"}).status, 0);
  for (const ExportPoint& p : Points("zero.frd")) EXPECT_EQ(p.phase, 0.0);
}

TEST_F(ConvertPhase, FaultsAndUsageErrors) {
  // Minimum phase is derived from the logarithm of the magnitude, which 0 ohm does not have, so
  // one such point between good ones refuses the whole file.
  WriteBytes(File("short.zma"), "f ohm\n100 8\n200 0\n400 9\n");
  const ChildResult zero = Run({"--phase", "min", "-o", "out.zma", "short.zma"});
  EXPECT_EQ(zero.status, 1);
  EXPECT_EQ(zero.err, "short.zma: no minimum phase: an impedance at or below 0 ohm\n");
  EXPECT_FALSE(std::filesystem::exists(File("out.zma")));

  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // No file named a exists here: these faults lie in the options alone and give status 2, where
  // the fault in the data gave 1.
  const Case cases[] = {
      {{"--phase"}, "--phase needs a value"},
      {{"--phase", "minimum", "a"}, "--phase is zero, keep or min"},
      {{"--force", "a"}, "--force goes with --phase"},
      {{"--check", "--phase", "min", "a"}, "--phase goes with converting, not --check"},
  };
  for (const Case& c : cases) {
    const ChildResult r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.error;
    EXPECT_EQ(r.err, "tonplot-convert: " + c.error + "\n" + ConvertUsageLine);
  }
}

}  // namespace
}  // namespace tonplot
