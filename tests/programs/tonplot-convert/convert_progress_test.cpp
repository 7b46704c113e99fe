// The converter's progress line over many files: on a terminal, its messages whole above it and
// gone at the end; never in a pipe unless forced, and never for one file or standard output.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/file_fixtures.h"
#include "support/terminal_child.h"

namespace tonplot::testing {
namespace {

using Words = std::vector<std::string>;

// Three columns: converted without a warning of columns left out.
const std::string kExport = TONPLOT_TEST_DATA "/convert/rew_star_header.txt";

struct Files {
  TempDir dir;
  Files() {
    std::filesystem::create_directory(dir.File("out"));
    for (const char* name : {"a.txt", "b.txt", "d.txt"}) WriteBytes(dir.File(name), ReadBytes(kExport));
  }
};

TEST(ConvertProgress, OnATerminalMessagesStandWholeAndTheLineIsGoneAtTheEnd) {
  Files files;
  const ChildResult r =
      RunInTerminal(TONPLOT_CONVERT, {"-d", "out", "a.txt", "b.txt", "missing.txt", "d.txt"}, files.dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("\r\x1b[K0 of 4 files"), std::string::npos) << r.out;
  EXPECT_EQ(ScreenLines(r.out), std::vector<std::string>{"missing.txt: cannot open"}) << r.out;
  EXPECT_EQ(ReadBytes(files.dir.File("out/d.frd")).substr(0, 9), "Frequency");
}

TEST(ConvertProgress, OnlyForManyFilesIntoAFolderOnATerminalUnlessForced) {
  Files files;
  struct Case {
    Words args;
    bool terminal;
    bool shown;
    int status = 0;
  } cases[] = {
      {{"-d", "out", "a.txt", "b.txt"}, false, false},
      {{"--progress", "-d", "out", "a.txt", "b.txt"}, false, true},
      {{"--progress", "-d", "out", "a.txt"}, false, true},
      {{"-d", "out", "a.txt"}, true, false},
      {{"--no-progress", "-d", "out", "a.txt", "b.txt"}, true, false},
      // Its verdicts go to the same terminal.
      {{"--check", "a.txt", "b.txt"}, true, false, 1},
  };
  for (const Case& c : cases) {
    const ChildResult r = c.terminal ? RunInTerminal(TONPLOT_CONVERT, c.args, files.dir.path())
                                     : RunChild({TONPLOT_CONVERT, c.args, files.dir.path(), {}, {}});
    const std::string& err = c.terminal ? r.out : r.err;
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << c.args.size();
    EXPECT_EQ(err.find(" files") != std::string::npos, c.shown) << c.args[0] << " " << c.args.size() << ": " << err;
  }
}

}  // namespace
}  // namespace tonplot::testing
