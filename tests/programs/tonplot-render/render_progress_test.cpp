// The batch's progress line: shown on a terminal and only there unless forced, its messages whole
// above it, and nothing of it left on the screen at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/file_fixtures.h"
#include "support/terminal_child.h"

namespace tonplot::testing {
namespace {

using Words = std::vector<std::string>;

const std::string kFrd = TONPLOT_TEST_DATA "/real/F144OB.frd";
const std::string kLineError = TONPLOT_TEST_DATA "/render/fourth_number.frd";

std::string Renderer() { return ProgramUnderTest("TONPLOT_RENDER_UNDER_TEST", TONPLOT_RENDER); }

// Six jobs, the second and fifth refused with a message of two lines and of one.
void WriteJobs(const TempDir& dir) {
  std::string jobs;
  for (int i = 1; i <= 6; ++i) {
    if (i == 2) jobs += "--load f1=" + kLineError + " -o b.png\n";
    else if (i == 5) jobs += "--load f1=missing.frd -o e.png\n";
    else jobs += "--load f1=" + kFrd + " -o " + std::to_string(i) + ".png\n";
  }
  WriteBytes(dir.File("jobs"), jobs);
}

// What the two refused lines print, as separate runs of them print it.
std::vector<std::string> ExpectedMessages(const TempDir& dir) {
  const ChildResult second = RunChild({Renderer(), {"--load", "f1=" + kLineError, "-o", "b.png"}, dir.path(), {}, {}});
  const ChildResult fifth = RunChild({Renderer(), {"--load", "f1=missing.frd", "-o", "e.png"}, dir.path(), {}, {}});
  std::vector<std::string> lines;
  for (const auto& [number, err] : {std::pair{2, second.err}, std::pair{5, fifth.err}})
    for (const std::string& line : ScreenLines(err)) lines.push_back("line " + std::to_string(number) + ": " + line);
  return lines;
}

TEST(RenderProgress, OnATerminalMessagesStandWholeAndTheLineIsGoneAtTheEnd) {
  TempDir dir;
  WriteJobs(dir);
  const std::vector<std::string> expected = ExpectedMessages(dir);
  ASSERT_EQ(expected.size(), 3u);  // a line error is a message of two lines
  for (const char* jobs : {"1", "3"}) {
    const ChildResult r = RunInTerminal(Renderer(), {"--batch", "jobs", "--jobs", jobs}, dir.path());
    EXPECT_EQ(r.status, 1) << jobs;
    EXPECT_NE(r.out.find("\r\x1b[K6 of 6 lines, "), std::string::npos) << jobs << ": " << r.out;
    EXPECT_EQ(ScreenLines(r.out), expected) << jobs << ": " << r.out;
    EXPECT_EQ(ReadBytes(dir.File("6.png")).substr(1, 3), "PNG") << jobs;
  }
}

TEST(RenderProgress, OnlyOnATerminalUnlessForced) {
  TempDir dir;
  WriteJobs(dir);
  struct Case {
    Words options;
    bool terminal;
    bool shown;
  } cases[] = {
      {{}, false, false},
      {{"--progress"}, false, true},
      {{"--no-progress"}, true, false},
      {{"--no-progress", "--jobs", "2"}, true, false},
  };
  for (const Case& c : cases) {
    Words args = {"--batch", "jobs"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ChildResult r =
        c.terminal ? RunInTerminal(Renderer(), args, dir.path()) : RunChild({Renderer(), args, dir.path(), {}, {}});
    const std::string& err = c.terminal ? r.out : r.err;
    EXPECT_EQ(r.status, 1) << args.back();
    EXPECT_EQ(err.find("\x1b[K") != std::string::npos, c.shown) << args.back() << ": " << err;
    EXPECT_EQ(err.find(" lines, ") != std::string::npos, c.shown) << args.back() << ": " << err;
  }
  // Jobs that print their report on the same terminal keep it to themselves.
  WriteBytes(dir.File("reports"), "--load f1=" + kFrd + " --report -\n--load f1=" + kFrd + " -o r.png\n");
  const ChildResult reports = RunInTerminal(Renderer(), {"--batch", "reports"}, dir.path());
  EXPECT_EQ(reports.status, 0);
  EXPECT_EQ(reports.out.find("\x1b[K"), std::string::npos) << reports.out;
  EXPECT_NE(reports.out.find("\"slots\""), std::string::npos) << reports.out;
  // The option belongs to the batch, not to one picture.
  const ChildResult single =
      RunChild({Renderer(), {"--progress", "--load", "f1=" + kFrd, "-o", "x.png"}, dir.path(), {}, {}});
  EXPECT_EQ(single.status, 2);
}

}  // namespace
}  // namespace tonplot::testing
