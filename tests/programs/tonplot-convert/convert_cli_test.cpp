// tonplot-convert as a user runs it: exit statuses, what it writes where, and what it refuses.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/response/response_loader.h"
#include "programs/tonplot-convert/convert_options.h"
#include "support/child_process.h"
#include "support/file_fixtures.h"

namespace tonplot {
namespace {

using testing::ChildResult;
using testing::ReadBytes;
using testing::WriteBytes;

const std::string kData = TONPLOT_TEST_DATA "/convert/";
const std::string kUsage = ConvertUsageLine;
// What four_columns_tabs.txt converts to, its fourth column left out. Several tests compare with
// it byte for byte, so a change of the heading or the number format shows in all of them.
const char* const kTabsConverted =
    "Frequency (Hz)  Level (dB or Ohm)  Phase (deg)\n20\t73.5\t-12.25\n100\t80\t10\n1000\t85.125\t-170\n";

// Each test gets a fixture of its own and so a directory of its own; files written by one test are
// not seen by the next.
class ConvertCli : public ::testing::Test {
 protected:
  testing::TempDir dir;

  // Runs the converter to its end, with the test's directory as its working directory and `input`
  // as its standard input. Relative names in `args` therefore mean the same files as File() does.
  ChildResult Run(const std::vector<std::string>& args, const std::string& input = {}) const {
    testing::Child child({TONPLOT_CONVERT, args, dir.path(), {}, input});
    return child.Wait();
  }
  std::string File(const std::string& name) const { return dir.File(name); }
};

TEST_F(ConvertCli, UsageErrorsExitWithTwoAndNameTheFault) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The files named here are not created. As the whole error text is compared, a complaint about a
  // missing file would fail the case: the arguments have to be judged first.
  const Case cases[] = {
      {{}, "no FILE given"},
      {{"--bogus", "a"}, "unknown option --bogus"},
      {{"a", "-o"}, "-o needs a value"},
      {{"-o", "", "a"}, "an empty output name"},
      {{"a", "b"}, "one FILE only, or -d DIR for many"},
      {{"-o", "x", "a", "b"}, "one FILE only, or -d DIR for many"},
      {{"-d", "x", "-"}, "-d needs named files: standard input has no name"},
      {{"--check", "-o", "x", "a"}, "-o, -d and --check exclude each other"},
      {{"-o", "x", "-d", "y", "a"}, "-o, -d and --check exclude each other"},
      {{"--columns", "1", "a"}, "--columns wants F,L or F,L,P (column numbers from 1, P 0 for no phase)"},
      {{"--columns", "0,2", "a"}, "--columns wants F,L or F,L,P (column numbers from 1, P 0 for no phase)"},
      {{"--curve", "x", "a"}, "--curve wants a curve number from 1"},
      {{"--curve"}, "--curve needs a value"},
      {{"--curve", "2", "--columns", "1,2", "a"}, "--columns and --curve exclude each other"},
  };
  for (const Case& c : cases) {
    const ChildResult r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.error;
    // Status 2 is kept for a wrong command line; a file that can't be converted gives 1 in the
    // tests below.
    EXPECT_EQ(r.err, "tonplot-convert: " + c.error + "\n" + kUsage);
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(ConvertCli, HelpAndVersion) {
  // Help wins over the file name before it and over the unknown option after it.
  const ChildResult help = Run({"a", "--help", "--bogus"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, ConvertHelpText);
  const ChildResult version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tonplot-convert 3.0\n");
}

TEST_F(ConvertCli, WritesToStandardOutputFromAFileOrStandardInput) {
  const ChildResult named = Run({kData + "four_columns_tabs.txt"});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.out, kTabsConverted);
  const ChildResult piped = Run({"-"}, ReadBytes(kData + "four_columns_tabs.txt"));
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, kTabsConverted);
  // "--" makes a name that starts with a dash a file.
  WriteBytes(File("-x.txt"), ReadBytes(kData + "four_columns_tabs.txt"));
  // The name goes without its directory, so that its first character really is the dash.
  EXPECT_EQ(Run({"--", "-x.txt"}).out, kTabsConverted);
}

// Standard input that is a pipe, blocking or not, is read once its writer has written.
TEST_F(ConvertCli, WaitsForAPipeThatHasNoDataYet) {
  // A read from an empty non-blocking pipe fails at once instead of waiting, so the converter must
  // not take that for the end of the input.
  for (const bool nonBlocking : {false, true}) {
    const ChildResult run = testing::RunWithLatePipe(TONPLOT_CONVERT, dir.path(), {"-o", "out.frd", "-"},
                                                     ReadBytes(kData + "four_columns_tabs.txt"), nonBlocking);
    EXPECT_EQ(run.status, 0) << nonBlocking << run.err;
    EXPECT_EQ(ReadBytes(File("out.frd")), kTabsConverted) << nonBlocking;
  }
}

TEST_F(ConvertCli, TheWrittenFileLoadsToTheExportsPoints) {
  const ChildResult r = Run({"-o", File("junk.frd"), kData + "junk.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The points the export should yield, typed by hand. Both files are loaded into one model and
  // their slots compared, so the test holds whatever the layout of the written text.
  WriteBytes(File("reference.frd"), "hand-written\n20 73.5 -12.25\n1000 85 -170\n");
  SlotModel state;
  ASSERT_EQ(LoadResponse(state, 0, File("junk.frd")).status, LoadStatus::Loaded);
  ASSERT_EQ(LoadResponse(state, 1, File("reference.frd")).status, LoadStatus::Loaded);
  EXPECT_EQ(state.Slots[0].Magnitudes, state.Slots[1].Magnitudes);
  EXPECT_EQ(state.Slots[0].Phases, state.Slots[1].Phases);
}

TEST_F(ConvertCli, AFileWithoutDataIsRefusedAndNothingWritten) {
  std::mt19937 random(7);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  WriteBytes(File("noise.bin"), noise);
  // The date line is full of digits, yet it must not pass for a data line.
  WriteBytes(File("header.txt"), "* REW export\n* Dated: 02.01.2017 15:02:34\nFreq(Hz) SPL(dB)\n");
  // An output that exists must keep its content, and new.frd, which doesn't, must not appear: the
  // output may be touched only after the input has proved to hold points.
  WriteBytes(File("kept.frd"), "the old content");
  for (const std::string name : {"noise.bin", "header.txt"}) {
    const ChildResult out = Run({File(name)});
    EXPECT_EQ(out.status, 1) << name;
    EXPECT_EQ(out.out, "") << name;
    // Searching from position 0 backwards finds the text only at the very start; the rest of the
    // message is left open.
    EXPECT_EQ(out.err.rfind(File(name) + ": no data lines", 0), 0u) << out.err;
    const ChildResult kept = Run({"-o", File("kept.frd"), File(name)});
    EXPECT_EQ(kept.status, 1) << name;
    EXPECT_EQ(ReadBytes(File("kept.frd")), "the old content") << name;
    EXPECT_EQ(Run({"-o", File("new.frd"), File(name)}).status, 1) << name;
    EXPECT_FALSE(std::filesystem::exists(File("new.frd"))) << name;
  }
  // Both lines hold numbers, but 0 Hz and -20 Hz are not above zero, so no point remains. The
  // message differs from that for a file without data lines, and standard input is named "-".
  const ChildResult zero = Run({"-"}, "f dB\n0 80\n-20 70\n");
  EXPECT_EQ(zero.status, 1);
  EXPECT_EQ(zero.err, "-: no point above 0 Hz with finite values\n");
}

TEST_F(ConvertCli, NeverWritesOverItsOwnInput) {
  const std::string input = ReadBytes(kData + "rew_star_german.txt");
  WriteBytes(File("m.txt"), input);
  ASSERT_EQ(symlink(File("m.txt").c_str(), File("link.txt").c_str()), 0);
  // A hard link has a path of its own with nothing to resolve, so comparing paths isn't enough to
  // see that both names are one file.
  ASSERT_EQ(link(File("m.txt").c_str(), File("hard.txt").c_str()), 0);
  struct Case {
    std::vector<std::string> args;
    std::string stdinText;
  };
  // The input is named relatively, through a symbolic link, through a hard link and through -d,
  // where m.zma converted into its own directory would again be m.zma.
  const Case cases[] = {
      {{"-o", File("m.txt"), File("m.txt")}, {}},    {{"-o", "m.txt", File("m.txt")}, {}},
      {{"-o", File("link.txt"), File("m.txt")}, {}}, {{"-o", File("hard.txt"), File("m.txt")}, {}},
      {{"-d", dir.path(), File("m.zma")}, {}},
  };
  // File() only builds a path, so the cases can name m.zma before it is written; it has to exist
  // before the loop runs.
  WriteBytes(File("m.zma"), input);
  for (const Case& c : cases) {
    const ChildResult r = Run(c.args, c.stdinText);
    EXPECT_EQ(r.status, 1) << c.args[1];
    EXPECT_NE(r.err.find("itself: refused"), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(File("m.txt")), input);
    EXPECT_EQ(ReadBytes(File("m.zma")), input);
  }
  // Standard input that is the output file itself.
  const std::string shell =
      "exec '" + std::string(TONPLOT_CONVERT) + "' -o '" + File("m.txt") + "' - < '" + File("m.txt") + "'";
  // Standard input brings no name to compare, so the match has to be found from the open file.
  // std::system returns a wait status with the exit code in its second byte, hence the shift, and
  // exec makes that code the converter's own.
  EXPECT_EQ(std::system(("sh -c \"" + shell + "\" 2>/dev/null").c_str()) >> 8, 1);
  EXPECT_EQ(ReadBytes(File("m.txt")), input);
}

// `-d . woofer.csv woofer.frd` once wrote woofer.csv's conversion over woofer.frd before reading it.
TEST_F(ConvertCli, DirectoryOutputNeverReplacesAnotherInputOfTheRun) {
  const std::string tabs = ReadBytes(kData + "four_columns_tabs.txt");
  WriteBytes(File("woofer.csv"), tabs);
  WriteBytes(File("woofer.frd"), "the user's own file\n20 70 1\n");
  // woofer.csv would become woofer.frd, which is the second input, and is refused. The name still
  // counts as taken, so woofer.frd itself is skipped with the second message.
  const ChildResult r = Run({"-d", ".", "woofer.csv", "woofer.frd"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "./woofer.frd: is woofer.frd, an input of this run: refused\n"
            "./woofer.frd: already written from an earlier file, woofer.frd skipped\n");
  EXPECT_EQ(ReadBytes(File("woofer.frd")), "the user's own file\n20 70 1\n");
  EXPECT_EQ(ReadBytes(File("woofer.csv")), tabs);
  // Just the two inputs are left: no output and no leftover temporary file.
  EXPECT_EQ(testing::EntryCount(dir.path()), 2u);
}

TEST_F(ConvertCli, AMissingDirectoryIsNamedOnceAndNothingConverted) {
  WriteBytes(File("a.txt"), ReadBytes(kData + "four_columns_tabs.txt"));
  WriteBytes(File("b.txt"), ReadBytes(kData + "four_columns_tabs.txt"));
  const ChildResult r = Run({"-d", "nowhere", "a.txt", "b.txt"});
  EXPECT_EQ(r.status, 1);
  // One message for two files: the directory is checked for the run, not for each file, and is not
  // created.
  EXPECT_EQ(r.err, "nowhere: no such folder (create it first)\n");
  EXPECT_FALSE(std::filesystem::exists(File("nowhere")));
}

// Columns left out are named on standard error, with what was taken; the status stays 0.
TEST_F(ConvertCli, WarnsOfTheColumnsItLeavesOutAndTakesOthersOnRequest) {
  const std::string pairs = kData + "spinorama_pairs.txt";
  // Without a choice the first curve is taken; a curve without phase gets 0 in the third column.
  const ChildResult first = Run({pairs});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.err, pairs +
                           ": 3 curves; took curve 1 \"On Axis\" (frequency column 1, level column 2, no phase); "
                           "--curve N picks another\n");
  EXPECT_EQ(first.out,
            "Frequency (Hz)  Level (dB or Ohm)  Phase (deg)\n20.02\t85.5\t0\n1000.49\t86.25\t0\n11313\t80.125\t0\n");
  // Frequency from column 3, level from column 6. Columns chosen by hand bring no warning about
  // the others.
  const ChildResult chosen = Run({"--columns", "3,6", pairs});
  EXPECT_EQ(chosen.status, 0);
  EXPECT_EQ(chosen.err, "");
  EXPECT_EQ(chosen.out,
            "Frequency (Hz)  Level (dB or Ohm)  Phase (deg)\n20.02\t83.2\t0\n1000.49\t84.75\t0\n11313\t78\t0\n");
  // A .zma output reads the impedance column and its own phase.
  ASSERT_EQ(Run({"-o", File("box.zma"), kData + "box_simulator.txt"}).status, 0);
  EXPECT_EQ(ReadBytes(File("box.zma")),
            "Frequency (Hz)  Level (dB or Ohm)  Phase (deg)\n10\t7.25\t20.5\n100\t12.5\t-35.25\n1000\t8.125\t10.75\n");
  // A refused input leaves no output here either.
  const ChildResult dump = Run({"-o", File("dump.frd"), kData + "numeric_dump.dat"});
  EXPECT_EQ(dump.status, 1);
  EXPECT_FALSE(std::filesystem::exists(File("dump.frd")));
}

TEST_F(ConvertCli, ConvertsManyFilesIntoADirectoryUnderTheirOwnNames) {
  // -d wants a directory that exists, so the test makes it first.
  std::filesystem::create_directory(File("out"));
  const std::string tabs = ReadBytes(kData + "four_columns_tabs.txt");
  WriteBytes(File("a.txt"), tabs);
  WriteBytes(File("b.ZMA"), tabs);
  WriteBytes(File("c"), tabs);
  WriteBytes(File("a.csv"), tabs);
  // These two bytes are not valid UTF-8: the name has to pass through the program and into its
  // messages as plain bytes.
  WriteBytes(File("\xff\xfe.txt"), tabs);
  const ChildResult r =
      Run({"-d", File("out"), File("a.txt"), File("b.ZMA"), File("c"), "\xff\xfe.txt", File("a.csv")});
  // One skipped file makes the status 1, though the other four are converted.
  EXPECT_EQ(r.status, 1);
  // Refused before anything is written; then each file names the coherence column it leaves out.
  const std::string warning =
      "4 columns; took frequency column 1 \"Freq\", level column 2 \"SPL\", phase column 3 "
      "\"Phase\"; --columns F,L[,P] picks others\n";
  // The skipped file comes first here although a.csv is the last argument, so output names are
  // settled for the whole list before the first conversion. a.txt and a.csv both lead to a.frd,
  // and the earlier one keeps it.
  EXPECT_EQ(r.err, File("out") + "/a.frd: already written from an earlier file, " + File("a.csv") + " skipped\n" +
                       File("a.txt") + ": " + warning + File("b.ZMA") + ": " + warning + File("c") + ": " + warning +
                       "\xff\xfe.txt: " + warning);
  // .txt and a missing extension become .frd, while .ZMA stays impedance and is written in lower
  // case.
  for (const char* name : {"a.frd", "b.zma", "c.frd", "\xff\xfe.frd"})
    EXPECT_EQ(ReadBytes(File("out/") + name), kTabsConverted) << name;
  EXPECT_EQ(testing::EntryCount(File("out")), 4u);
}

TEST_F(ConvertCli, CheckStatusesAndLines) {
  WriteBytes(File("good.frd"), "Freq dB deg\n20 70 1\n1000 80 -2\n");
  struct Case {
    std::vector<std::string> files;
    int status;
    std::string out;
  };
  const std::string good = File("good.frd") + ": loads whole (2 points)\n";
  const std::string german = kData +
                             "rew_star_german.txt: line error at line 3 (the window's line 2): a fourth "
                             "number, the numbers found: 256 1 -12 0\n";
  const std::string mic = kData + "first_line_data.txt: no line of three numbers: refused\n";
  // Each file gets its line in the order given, a repeated one twice. A bad file turns the status
  // to 1 but doesn't stop the check: good.frd is still reported after the missing one.
  const Case cases[] = {
      {{File("good.frd")}, 0, good},
      {{File("good.frd"), File("good.frd")}, 0, good + good},
      {{File("good.frd"), kData + "rew_star_german.txt", kData + "first_line_data.txt"}, 1, good + german + mic},
      {{File("missing.frd"), File("good.frd")}, 1, File("missing.frd") + ": cannot open\n" + good},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"--check"};
    args.insert(args.end(), c.files.begin(), c.files.end());
    const ChildResult r = Run(args);
    EXPECT_EQ(r.status, c.status) << c.out;
    // The findings are the result of --check, so they are expected on standard output, even those
    // about files that fail.
    EXPECT_EQ(r.out, c.out);
  }
  // What the converter writes passes the check.
  ASSERT_EQ(Run({"-o", File("german.frd"), kData + "rew_star_german.txt"}).status, 0);
  // The same measurement fails the check above as exported, and loads whole with its 3 points once
  // converted.
  EXPECT_EQ(Run({"--check", File("german.frd")}).out, File("german.frd") + ": loads whole (3 points)\n");
  // The heading line isn't counted, so one point remains; the wording keeps the plural for it.
  EXPECT_EQ(Run({"--check", "-"}, "f\n20 70 1\n").out, "-: loads whole (1 points)\n");
}

}  // namespace
}  // namespace tonplot
