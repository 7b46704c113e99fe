/*
 * Runs the renderer as a child process in temporary folders and judges it from outside, by its
 * exit status, its two output streams and the bytes of the files it leaves. Batches are compared
 * with separate runs, with the same batch on one worker, or with exact messages; single command
 * lines are checked for odd file names, a missing display and outputs that would overwrite inputs.
 * Small helpers start the program, quote words into batch lines and turn a folder into a sorted
 * map that can be compared at once. The tests on workers also look into /proc to find the process
 * that is running a given line.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/file_fixtures.h"

namespace tonplot::testing {
namespace {

using namespace std::string_literals;

using Words = std::vector<std::string>;
using Folder = std::map<std::string, std::string>;  // file name -> bytes

const std::string kFrd = TONPLOT_TEST_DATA "/real/F144OB.frd";
const std::string kZma = TONPLOT_TEST_DATA "/real/F144W.zma";
// The longest line a batch accepts, without its line end. The cases below pad lines to exactly
// this length and to one byte more, and the refusal quotes the same number.
constexpr std::size_t kLineMax = 65536;

// Each helper and test here gets the program's path from this function, so they all drive the same
// renderer.
std::string Renderer() { return ProgramUnderTest("TONPLOT_RENDER_UNDER_TEST", TONPLOT_RENDER); }

// `input` becomes the child's standard input, which is where --batch - reads its lines. Relative
// names in `args` and in those lines are looked up in `directory`.
ChildResult Render(const std::string& directory, const Words& args, const std::string& input = {}) {
  return RunChild({Renderer(), args, directory, {}, input});
}

// Every entry of a folder with a file's bytes (a subfolder holds "<folder>"); names are taken
// byte for byte.
Folder Contents(const std::string& directory) {
  std::vector<std::string> names;
  // A folder that cannot be opened gives an empty map, just as an empty folder does.
  if (DIR* dir = opendir(directory.c_str())) {
    while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
    closedir(dir);
  }
  Folder folder;
  for (const std::string& name : names) {
    struct stat info {};
    // stat follows links, so a link to a file appears with its target's bytes, and a dangling link
    // is left out of the map.
    if (name == "." || name == ".." || stat((directory + "/" + name).c_str(), &info) != 0) continue;
    folder[name] = S_ISDIR(info.st_mode) ? "<folder>" : ReadBytes(directory + "/" + name);
  }
  return folder;
}

// The words as one batch line, each in single quotes.
std::string Quoted(const Words& words) {
  std::string line;
  for (const std::string& word : words) {
    // The line is empty only before the first word, as even an empty word adds its two quotes.
    line += line.empty() ? "'" : " '";
    // Nothing can be escaped inside single quotes, so a quote in a word closes them, adds an
    // escaped quote and opens them again: it's becomes 'it'\''s'.
    for (char c : word) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
    line += "'";
  }
  return line;
}

// The same jobs run twice, each as a process of its own in one folder and then together as one
// batch in another; the two folders must end up equal.
TEST(RenderBatch, WritesExactlyWhatSeparateRunsWrite) {
  // Jobs that change colours, ranges and switches come before plain ones, so anything a job left
  // behind would show in the next picture.
  const std::vector<Words> jobs = {
      {"--load", "f1=" + kFrd, "--color", "background=#102030", "--color", "f1.mag=#ff8000", "--switch", "HzLabel=0",
       "--save", "f1=colors.txt", "-o", "colors.png"},
      {"-o", "empty.png"},
      {"--load", "f1=" + kFrd, "--load", "z1=" + kZma, "--save", "z1=pair-z1.txt", "-o", "pair.png"},
      {"--load", "f1=" + kFrd, "--load", "f2=" + kFrd, "--smooth", "f1=6", "--offset", "f2=-6", "--calc", "f1", "-",
       "f2", "--smooth", "r=4", "--save", "r=calc-r.txt", "-o", "calc.png"},
      {"--load", "z2=" + kZma, "--view", "100:5000", "--db-range", "30", "--zmax", "20", "--phase", "dotline", "-o",
       "view.png"},
      {"--load", "f1=" + kFrd, "--legend", "f1=Woofer 'A' \"B\"", "--legend-pos", "f1=300:40", "--paint-labels", "-o",
       "labels with spaces.png"},
      {"--load", "f1=" + kFrd, "--load", "f2=missing.frd", "-o", "never.png"},
      {"--load", "f1=" + kFrd, "--limits", "f1=200:8000", "--save", "f1=limits.txt"},
      {"--load", "z1=" + kZma, "-o", "after.png"},
  };
  TempDir separate, batch;
  std::string text = "# real measurements\n\n";
  for (const Words& job : jobs) {
    const ChildResult run = Render(separate.path(), job);
    EXPECT_EQ(run.status, &job == &jobs[6] ? 1 : 0) << run.err;
    text += Quoted(job) + "\n";
  }
  const ChildResult run = Render(batch.path(), {"--batch", "-"}, text);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "line 9: Не удается открыть файл\n");
  EXPECT_EQ(run.out, "");

  const Folder expected = Contents(separate.path());
  // Eight of the nine jobs succeed. They leave seven pictures and four saved texts; the failing
  // job leaves nothing.
  EXPECT_EQ(expected.size(), 11u);
  EXPECT_EQ(expected.count("never.png"), 0u);
  EXPECT_EQ(expected.count("labels with spaces.png"), 1u);
  const Folder written = Contents(batch.path());
  // Equal sizes together with each expected name being found below mean that the batch wrote no
  // extra file.
  EXPECT_EQ(written.size(), expected.size());
  for (const auto& [name, bytes] : expected) {
    ASSERT_EQ(written.count(name), 1u) << name;
    // Comparing inside EXPECT_TRUE keeps the bytes of a whole picture out of the failure message.
    EXPECT_TRUE(written.at(name) == bytes) << name << " differs from its separate run";
  }
}

// Status 0 means that each line succeeded and 1 that some line was refused while the others still
// ran. Status 2 means a usage error somewhere in the batch, found before any line ran, so even its
// valid lines write nothing.
TEST(RenderBatch, ReportsEachLineAndExitsWithTheWorstStatus) {
  const std::string usage = "usage: tonplot-render [OPTION]... -o FILE.png (see --help)\n";
  // `written` must be sorted by byte value, because it is compared with names taken from a sorted
  // map: c3.png comes before cr2.png. The text with the NUL byte needs its s suffix, or the string
  // would end at that byte. In the length cases "-o a.png" takes 8 bytes, so kLineMax - 8 spaces
  // fill the line to 65536 bytes and one more space is too many; the CR CR LF after the longest
  // line is not counted.
  struct Case {
    const char* name;
    std::string text;
    int status;
    std::string err;
    Words written;
  } cases[] = {
      {"all succeed", "-o a.png\n  # an indented comment\n\t\n--db-range 30 -o b.png\n", 0, "", {"a.png", "b.png"}},
      {"the last line needs no line end", "-o a.png", 0, "", {"a.png"}},
      {"nothing to do", "# only a comment\n\n", 0, "", {}},
      {"CR LF line ends", "-o a.png\r\n-o 'b c.png'\r\n", 0, "", {"a.png", "b c.png"}},
      {"refusals do not stop the others",
       "-o a.png\n--db-range 500 -o b.png\n--view 20:60000 -o c.png\n-o d.png\n",
       1,
       "line 2: Out of Range: 1dB - 100dB\nline 3: Out of Range: Fmin - 50kHz\n",
       {"a.png", "d.png"}},
      {"a load's line error is the line's message, each of its lines prefixed",
       "--load f1=" + std::string(TONPLOT_TEST_DATA) + "/render/fourth_number.frd -o a.png\n-o b.png\n",
       1,
       "line 1: Ошибка в 2-й строке\nline 1:                                      Файл имеет некорректный формат\n",
       {"b.png"}},
      {"comments after the words and CR CR LF line ends",
       "-o c1.png # a comment\n-o cr2.png\r\r\n-o 'c3.png'\r\r\r\n  # -o no.png\n",
       0,
       "",
       {"c1.png", "c3.png", "cr2.png"}},
      {"usage errors run no line",
       "-o a.png\n--bogus -o b.png\n-o 'c.png\n--help\n-o d.png\\\n--load f1=x.frd\n--jobs 2 -o f.png\n-o e.png\n",
       2,
       "line 2: unknown option --bogus\n"
       "line 3: an unterminated single quote\n"
       "line 4: a batch line cannot hold --batch, --jobs, --help or --version\n"
       "line 5: a backslash ends the line\n"
       "line 6: no output: give -o FILE.png or --save\n"
       "line 7: --jobs goes with --batch\n" +
           usage,
       {}},
      {"slot digits out of range",
       "--load f5=x.frd -o a.png\n--load z5=x.zma -o a.png\n--load f0=x.frd -o a.png\n--save z0=x.txt\n",
       2,
       "line 1: --load: no slot f5 here\n"
       "line 2: --load: no slot z5 here\n"
       "line 3: --load: no slot f0 here\n"
       "line 4: --save: no slot z0 here\n" +
           usage,
       {}},
      {"no nested batch",
       "--batch other.txt\n",
       2,
       "line 1: a batch line cannot hold --batch, --jobs, --help or --version\n" + usage,
       {}},
      {"a NUL byte", "-o a.png\n-o b\0.png\n"s, 2, "line 2: a NUL byte in the line\n" + usage, {}},
      {"the longest line", "-o a.png" + std::string(kLineMax - 8, ' ') + "\r\r\n-o b.png", 0, "", {"a.png", "b.png"}},
      {"a line one byte longer",
       "-o a.png\n-o b.png" + std::string(kLineMax - 7, ' ') + "\n-o c.png\n",
       2,
       "line 2: longer than 65536 bytes\n" + usage,
       {}},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so the list of files shows only what this batch wrote.
    TempDir dir;
    const ChildResult run = Render(dir.path(), {"--batch", "-"}, c.text);
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
    Words files;
    for (const auto& [name, bytes] : Contents(dir.path())) files.push_back(name);
    EXPECT_EQ(files, c.written) << c.name;
  }
}

TEST(RenderBatch, ReadsTheBatchFromAFileAndRefusesWhatIsNone) {
  TempDir dir;
  WriteBytes(dir.File("jobs.txt"), "-o from-file.png\n");
  // A folder can be opened for reading on Linux and fails only when it is read, yet it has to give
  // the same message as a missing file.
  mkdir(dir.File("folder").c_str(), 0700);
  struct Case {
    Words args;
    int status;
    std::string err;
  } cases[] = {
      {{"--batch", "jobs.txt"}, 0, ""},
      {{"--batch", "missing.txt"}, 1, "Не удается открыть файл\n"},
      {{"--batch", "folder"}, 1, "Не удается открыть файл\n"},
      {{"--batch", "jobs.txt", "-o", "x.png"},
       2,
       "tonplot-render: --batch takes no other options but --jobs, --skip-existing and --progress\nusage: tonplot-render "
       "[OPTION]... -o FILE.png (see "
       "--help)\n"},
      {{"--batch"},
       2,
       "tonplot-render: --batch needs a value\nusage: tonplot-render [OPTION]... -o FILE.png (see --help)\n"},
  };
  for (const Case& c : cases) {
    const ChildResult run = Render(dir.path(), c.args);
    EXPECT_EQ(run.status, c.status) << c.args.back();
    EXPECT_EQ(run.err, c.err) << c.args.back();
  }
  // Only the first case may have run the line in jobs.txt. The case with -o x.png is a usage error
  // and must not write that picture either.
  EXPECT_EQ(Contents(dir.path()).count("from-file.png"), 1u);
  EXPECT_EQ(Contents(dir.path()).count("x.png"), 0u);
}

ChildResult RenderFromPipe(const std::string& directory, const Words& args, const std::string& text, bool nonBlocking) {
  return RunWithLatePipe(Renderer(), directory, args, text, nonBlocking);
}

TEST(RenderBatch, WaitsForAPipeThatHasNoDataYet) {
  // A read from an empty pipe waits on a blocking descriptor but fails with EAGAIN on a
  // non-blocking one. Neither may be taken for the end of the batch.
  for (const bool nonBlocking : {false, true}) {
    TempDir dir;
    // The error is on the second line, so its message shows that the text was read on past the
    // first one.
    const ChildResult run = RenderFromPipe(dir.path(), {"--batch", "-"}, "-o a.png\n--bogus\n", nonBlocking);
    EXPECT_EQ(run.status, 2) << nonBlocking;
    EXPECT_EQ(run.err, "line 2: unknown option --bogus\nusage: tonplot-render [OPTION]... -o FILE.png (see --help)\n");
    const ChildResult good =
        RenderFromPipe(dir.path(), {"--batch", "-", "--jobs", "2"}, "-o a.png\n-o b.png\n", nonBlocking);
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(Contents(dir.path()).size(), 2u) << nonBlocking;
  }
}

// However much a batch holds, it ends with a message and a status, reading no more than it keeps.
TEST(RenderBatch, EndlessOrOversizedInputIsRefusedBeforeAnyLineRuns) {
  const std::string usage = "usage: tonplot-render [OPTION]... -o FILE.png (see --help)\n";
  TempDir dir;
  // This input has neither a line end nor an end of file, so the renderer can only finish by
  // giving up once the first line is too long.
  ChildResult run = Render(dir.path(), {"--batch", "/dev/zero"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "line 1: longer than 65536 bytes\n" + usage);
  // Past what a pipe's batch may keep, with every line valid.
  std::string text = "-o a.png\n";
  // Each comment line is 60002 bytes long, below the limit for a line, so only the total can be
  // refused. The loop stops after 1119 of them, at 67142247 bytes, just over the 67108864 of 64
  // MiB.
  const std::string comment = "#" + std::string(60000, 'c') + "\n";
  while (text.size() <= (std::size_t{64} << 20)) text += comment;
  run = RenderFromPipe(dir.path(), {"--batch", "-"}, text, false);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "tonplot-render: a batch read from a pipe holds at most 64 MiB; give it as a file\n" + usage);
  // The batch opens with a valid line for a.png, and an empty folder shows that it was not run.
  EXPECT_TRUE(Contents(dir.path()).empty());
}

// The batch file is read again as its lines run, so no line may write it, by any of its names.
TEST(RenderBatch, ALineWritingTheBatchFileIsRefused) {
  const std::string refused =
      "line 2: a batch line cannot write the batch file\nusage: tonplot-render [OPTION]... -o FILE.png (see --help)\n";
  TempDir dir;
  // The name is spelled ./jobs.txt while the batch is given as jobs.txt or link.txt, so comparing
  // the two names as text would miss that they are one file.
  const std::string text = "-o a.png\n--load f1=" + kFrd + " --save f1=./jobs.txt\n";
  WriteBytes(dir.File("jobs.txt"), text);
  symlink("jobs.txt", dir.File("link.txt").c_str());
  // Here the second line writes another hard link of the batch file. The two names share no path
  // that could be resolved to the other; only the identity of the file shows they are the same.
  WriteBytes(dir.File("hard.txt"), "-o a.png\n-o hard-link.txt\n");
  link(dir.File("hard.txt").c_str(), dir.File("hard-link.txt").c_str());
  for (const char* batch : {"jobs.txt", "link.txt", "hard.txt"}) {
    const ChildResult run = Render(dir.path(), {"--batch", batch});
    EXPECT_EQ(run.status, 2) << batch;
    EXPECT_EQ(run.err, refused) << batch;
  }
  // The refusal comes before any line runs: the batch file keeps its text and the valid first line
  // has made no picture.
  EXPECT_EQ(ReadBytes(dir.File("jobs.txt")), text);
  EXPECT_EQ(Contents(dir.path()).count("a.png"), 0u);
}

// Lines that read what an earlier line writes, lines that write one file, a line that overwrites
// a file an earlier one reads, names that are one file by a link, and failing lines: with any
// number of lines at once, the files, the messages and the status are those of one at a time.
TEST(RenderBatch, LinesAtOnceEndAsOneAfterAnother) {
  // The lines are numbered as the messages below expect: 1 to 6 write chain.txt, 7 to 18 are the
  // mixed lines, 19 to 42 the independent ones, and 43 fails. A line added or removed shifts these
  // numbers.
  const std::string frd = "--load f1=" + kFrd;
  std::string text;
  for (int i = 0; i < 6; ++i) text += frd + " --smooth f1=" + std::to_string(i) + " --save f1=chain.txt -o same.png\n";
  text +=
      "--load f1=chain.txt --offset f1=-3 --save f1=next.txt\n"
      "--load f1=next.txt --load z1=" +
      kZma +
      " -o next.png\n"
      "--load f1=later.txt -o never.png\n" +
      frd +
      " --save f1=alias.txt\n"
      "--load f1=real.txt -o through-link.png\n" +
      frd +
      " --smooth f1=6 --save f1=later.txt\n"
      "--load f1=later.txt -o later.png\n"
      "--db-range 500 -o refused.png\n"
      "--load f1=chain.txt --smooth f1=2 --save f1=next.txt -o same.png\n"
      "--load f1=next.txt --csv next.csv\n" +
      frd +
      " --report -\n"
      "--load f1=next.txt --csv -\n";
  // These 24 lines depend on no other line, so several workers can really overlap and finish out
  // of order.
  for (int i = 0; i < 24; ++i)
    text += frd + " --offset f1=" + std::to_string(i) + " -o free" + std::to_string(i) + ".png\n";
  text += "--load f2=missing.frd -o missing.png\n";

  const auto runWith = [&](const Words& jobs, Folder& files) {
    TempDir dir;
    WriteBytes(dir.File("real.txt"), "old");
    symlink("real.txt", dir.File("alias.txt").c_str());
    WriteBytes(dir.File("jobs.txt"), text);
    Words args = {"--batch", "jobs.txt"};
    args.insert(args.end(), jobs.begin(), jobs.end());
    const ChildResult run = Render(dir.path(), args);
    // The files must be collected here, while the temporary folder still exists.
    files = Contents(dir.path());
    return run;
  };
  Folder expected;
  // The run with one job at a time sets the reference for files, messages, standard output and
  // status.
  const ChildResult one = runWith({"--jobs", "1"}, expected);
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(one.err,
            "line 9: Не удается открыть файл\n"
            "line 14: Out of Range: 1dB - 100dB\n"
            "line 43: Не удается открыть файл\n");
  EXPECT_NE(one.out.find("Freq"), std::string::npos) << "the CSV went to standard output";
  EXPECT_EQ(expected.count("never.png"), 0u);
  EXPECT_EQ(expected.count("through-link.png"), 1u);
  // The empty list leaves --jobs out, which tests the default number of workers.
  for (const Words& jobs : {Words{"--jobs", "3"}, Words{"--jobs", "8"}, Words{}}) {
    Folder written;
    const ChildResult run = runWith(jobs, written);
    const std::string name = jobs.empty() ? "default" : jobs[1];
    EXPECT_EQ(run.status, one.status) << name;
    EXPECT_EQ(run.err, one.err) << name;
    EXPECT_TRUE(run.out == one.out) << name << ": standard output differs";
    EXPECT_EQ(written.size(), expected.size()) << name;
    for (const auto& [file, bytes] : expected) {
      ASSERT_EQ(written.count(file), 1u) << name << " " << file;
      EXPECT_TRUE(written.at(file) == bytes) << name << ": " << file << " differs";
    }
  }
}

TEST(RenderCommandLine, VersionGoesToStandardOutput) {
  TempDir dir;
  const ChildResult run = Render(dir.path(), {"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "tonplot-render 3.0\n");
  EXPECT_EQ(run.err, "");
}

// Whatever platform the environment names, the renderer draws offscreen and needs no display.
TEST(RenderCommandLine, NeedsNoDisplay) {
  TempDir dir;
  // std::nullopt takes a variable out of the child's environment. If the renderer obeyed the
  // platform named here, it would need an X display that it cannot find.
  const ChildResult run =
      RunChild({Renderer(),
                {"--load", "f1=" + kFrd, "-o", "x.png"},
                dir.path(),
                {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}},
                {}});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Contents(dir.path()).count("x.png"), 1u);
}

// Names reach the file system as the bytes given, UTF-8 or not, also in folders with such names.
TEST(RenderCommandLine, FileNamesNeedNotBeUtf8) {
  TempDir plain, odd;
  // The bytes 0xff and 0xfe occur nowhere in valid UTF-8, so names that passed through a Unicode
  // string on the way would not come back unchanged.
  const std::string in = "\xff\xfe in.frd", folder = "\xfe\xff folder";
  WriteBytes(odd.File(in), ReadBytes(kFrd));
  mkdir(odd.File(folder).c_str(), 0700);
  // A run with plain names gives the reference bytes, as the name of a file must not affect what
  // is written into it.
  ASSERT_EQ(Render(plain.path(), {"--load", "f1=" + kFrd, "--save", "f1=out.txt", "-o", "out.png"}).status, 0);
  const std::string png = ReadBytes(plain.File("out.png")), txt = ReadBytes(plain.File("out.txt"));
  ASSERT_FALSE(png.empty());

  ChildResult run = Render(odd.path(), {"--load", "f1=" + in, "--save", "f1=\xfe out.txt", "-o", "\xff\xfe bad.png"});
  EXPECT_EQ(run.status, 0) << run.err;
  run = Render(odd.path(), {"--load", "f1=" + odd.File(in), "-o", odd.File(folder + "/\xe9t\xe9.png")});
  EXPECT_EQ(run.status, 0) << run.err;
  // The batch file has an odd name itself and holds others, so the bytes must survive both the
  // command line and the parsing of a batch line.
  WriteBytes(odd.File("\xff jobs"), "--load 'f1=" + in + "' -o '" + folder + "/\xff batch.png'\n");
  run = Render(odd.path(), {"--batch", "\xff jobs"});
  EXPECT_EQ(run.status, 0) << run.err;

  const Folder written = Contents(odd.path());
  // The five are the input, the folder, the saved text, the picture and the batch file. A name
  // changed on the way would appear as another entry or be missing below.
  EXPECT_EQ(written.size(), 5u);
  ASSERT_EQ(written.count("\xff\xfe bad.png"), 1u);
  EXPECT_TRUE(written.at("\xff\xfe bad.png") == png);
  ASSERT_EQ(written.count("\xfe out.txt"), 1u);
  EXPECT_TRUE(written.at("\xfe out.txt") == txt);
  const Folder inFolder = Contents(odd.File(folder));
  EXPECT_EQ(inFolder.size(), 2u);
  EXPECT_TRUE(inFolder.count("\xe9t\xe9.png") == 1 && inFolder.at("\xe9t\xe9.png") == png);
  EXPECT_TRUE(inFolder.count("\xff batch.png") == 1 && inFolder.at("\xff batch.png") == png);
}

TEST(RenderCommandLine, AnUnwritableOddNameIsRefusedAndLeavesNothing) {
  TempDir dir;
  mkdir(dir.File("\xff taken.png").c_str(), 0700);
  // The three are a name taken by a folder, a name in a folder that does not exist, and a name
  // that ends in a slash.
  const Words targets = {"\xff taken.png", "no folder \xff/x.png", "\xff folder/"};
  for (const std::string& target : targets) {
    const ChildResult run = Render(dir.path(), {"-o", target});
    EXPECT_EQ(run.status, 1) << target;
    EXPECT_EQ(run.err, "Не удается записать файл\n") << target;
  }
  const Folder left = Contents(dir.path());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left.begin()->first, "\xff taken.png");
  // The folder that holds the name must stay empty too, so no temporary picture may have been
  // moved into it.
  EXPECT_EQ(EntryCount(dir.File("\xff taken.png")), 0u);
}

// The recent-file list belongs to the window: the renderer neither reads nor writes Kurvex.ini.
TEST(RenderCommandLine, LeavesKurvexIniAlone) {
  const std::string settings = "[Recent File List]\r\r\n/old/woofer.frd\r\r\n";
  const Words load = {"--load", "f1=" + kFrd, "--load", "z1=" + kZma, "--save", "f1=f1.txt", "-o", "x.png"};
  // An existing file must keep its bytes and a missing one must not be created, hence both rounds.
  for (const bool existing : {true, false}) {
    TempDir dir;
    if (existing) WriteBytes(dir.File("Kurvex.ini"), settings);
    EXPECT_EQ(Render(dir.path(), load).status, 0);
    EXPECT_EQ(Render(dir.path(), {"--batch", "-"}, Quoted(load) + "\n" + Quoted(load) + "\n").status, 0);
    const Folder folder = Contents(dir.path());
    // Both runs write the same f1.txt and x.png, which makes two files, or three with the
    // settings.
    EXPECT_EQ(folder.size(), existing ? 3u : 2u);
    EXPECT_EQ(folder.count("Kurvex.ini"), existing ? 1u : 0u);
    if (existing) {
      EXPECT_EQ(ReadBytes(dir.File("Kurvex.ini")), settings);
    }
  }
}

TEST(RenderBatch, ALineMayImportAnExport) {
  TempDir dir;
  // The values the import should find, written by hand. Both responses are saved by the renderer,
  // so the comparison does not depend on how the input was laid out.
  WriteBytes(dir.File("reference.frd"), "hand-written\n20 73.5 -12.25\n1000 85 -170\n");
  const std::string text = "--import 'f1=" TONPLOT_TEST_DATA
                           "/convert/junk.txt' --save f1=imported.txt\n"
                           "--load f1=reference.frd --save f1=loaded.txt\n";
  const ChildResult run = Render(dir.path(), {"--batch", "-"}, text);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string loaded = ReadBytes(dir.File("loaded.txt"));
  EXPECT_FALSE(loaded.empty());
  EXPECT_EQ(ReadBytes(dir.File("imported.txt")), loaded);
}

// A response of a megabyte in `directory`, and the words of a line that loads it `times` times:
// what makes a line slow for as long as a test needs, the loads coming before the line's other
// options.
std::string SlowLoads(const TempDir& directory, int times) {
  std::string text = "slow\n";
  // Lines are added until the text reaches 1 MiB. The frequency rises by 0.125 Hz a line, so it
  // never repeats, and the phase runs from 0 to 89 degrees again and again.
  for (int i = 0; text.size() < (std::size_t{1} << 20); ++i)
    text += std::to_string(10.0 + i * 0.125) + " 80 " + std::to_string(i % 90) + "\n";
  WriteBytes(directory.File("slow.frd"), text);
  std::string words;
  // Each word pair ends in a space so that the caller can append its options directly. With
  // `times` at 0 only the file is made.
  for (int i = 0; i < times; ++i) words += "--load f1=slow.frd ";
  return words;
}

// The processes whose parent is `parent`, read from each process's stat line (its fourth field,
// after the parenthesised name, is the parent's ID).
std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  DIR* proc = opendir("/proc");
  if (!proc) return children;
  while (const dirent* entry = readdir(proc)) {
    const pid_t process = std::atoi(entry->d_name);
    // atoi gives 0 for entries that are not processes, such as "self" or "meminfo".
    if (process <= 0) continue;
    std::ifstream in("/proc/" + std::string(entry->d_name) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name may itself contain spaces and parentheses, so the search is for the last one: "12
    // (a) b) S 7" leaves " S 7", state S and parent 7. A process that ended meanwhile gives no
    // text and is skipped.
    const std::size_t name = stat.rfind(')');
    if (name == std::string::npos) continue;
    char state = 0;
    pid_t ppid = 0;
    std::istringstream fields(stat.substr(name + 1));
    if (fields >> state >> ppid && ppid == parent) children.push_back(process);
  }
  closedir(proc);
  return children;
}

bool HasOpen(pid_t process, const std::string& path) {
  const std::string folder = "/proc/" + std::to_string(process) + "/fd";
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  bool found = false;
  while (const dirent* entry = readdir(dir)) {
    // readlink adds no terminating zero. The array starts zeroed and its last byte is held back,
    // so the target always ends properly.
    std::array<char, 4096> target{};
    const ssize_t n = readlink((folder + "/" + entry->d_name).c_str(), target.data(), target.size() - 1);
    found = found || (n > 0 && path == target.data());
  }
  closedir(dir);
  return found;
}

// The worker of `batch` that has `path` open, waited for up to a minute; -1 when none had.
pid_t WorkerWithOpen(pid_t batch, const std::string& path) {
  // The links in /proc name the resolved path, so a temporary folder reached through a link would
  // not match otherwise. The result is allocated by realpath and has to be freed; freeing null is
  // harmless.
  char* real = realpath(path.c_str(), nullptr);
  const std::string name = real ? real : path;
  std::free(real);
  for (int tries = 0; tries < 60000; ++tries) {
    // The children are listed anew on each try, since the workers may not have started yet.
    for (const pid_t worker : ChildrenOf(batch))
      if (HasOpen(worker, name)) return worker;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return -1;
}

// Each worker holds the line it runs and the next one; of a worker killed while it runs line 1,
// only line 1 is lost, and line 3, queued behind it, runs on another.
TEST(RenderBatch, AWorkerThatDiesLosesOnlyTheLineItWasRunning) {
  TempDir dir;
  // The loads come before the output option, so for as long as slow.frd is being read a.png has
  // not been written. The 3000 loads leave enough time to find the worker and kill it.
  const std::string slow = SlowLoads(dir, 3000);
  WriteBytes(dir.File("jobs.txt"), slow + "-o a.png\n-o b.png\n-o c.png\n-o d.png\n-o e.png\n-o f.png\n");
  // Child returns while the batch is still running, unlike Render, which returns its result.
  Child batch({Renderer(), {"--batch", "jobs.txt", "--jobs", "2"}, dir.path(), {}, {}});
  const pid_t worker = WorkerWithOpen(batch.Pid(), dir.File("slow.frd"));
  ASSERT_GT(worker, 0) << "no worker loaded the slow line";
  ASSERT_EQ(kill(worker, SIGKILL), 0);
  const ChildResult run = batch.Wait();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "line 1: the process running this line stopped unexpectedly\n");
  Words written;
  for (const auto& [name, bytes] : Contents(dir.path())) written.push_back(name);
  EXPECT_EQ(written, (Words{"b.png", "c.png", "d.png", "e.png", "f.png", "jobs.txt", "slow.frd"}));
}

// A line that replaces a file waits while an earlier line that reads it still runs, though the
// earlier one reads it last, after loads that take a while.
TEST(RenderBatch, ALineReplacingAFileWaitsForAnEarlierLineReadingIt) {
  TempDir alone, batch;
  const std::string reader = SlowLoads(alone, 20) + "--load f2=shared.frd -o a.png\n";
  // Called with 0 only to create slow.frd in the second folder; the words of the line are already
  // in `reader`.
  SlowLoads(batch, 0);
  const std::string writer = "--load f1=" + kFrd + " --offset f1=-20 --save f1=shared.frd\n";
  for (const TempDir* dir : {&alone, &batch}) WriteBytes(dir->File("shared.frd"), ReadBytes(kFrd));
  // Run without the writer, the reader line shows what a.png looks like with the original
  // shared.frd.
  ASSERT_EQ(Render(alone.path(), {"--batch", "-"}, reader).status, 0);
  const ChildResult run = Render(batch.path(), {"--batch", "-", "--jobs", "2"}, reader + writer);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(ReadBytes(batch.File("a.png")) == ReadBytes(alone.File("a.png"))) << "a.png shows the replaced file";
  // The writer line must have run after all, or the comparison of the pictures would prove
  // nothing.
  EXPECT_NE(ReadBytes(batch.File("shared.frd")), ReadBytes(kFrd));
}

// The renderer with its standard output a pipe whose reader has already gone.
ChildResult RenderIntoClosedPipe(const std::string& directory, const Words& args) {
  // The error stream goes to a folder of its own, so it does not appear among the files the tests
  // list.
  TempDir streams;
  int ends[2];
  if (pipe(ends) != 0) return {};
  // The reading end is closed before the fork, so no process holds it and any write to the pipe
  // fails.
  close(ends[0]);
  std::vector<std::string> words{Renderer()};
  words.insert(words.end(), args.begin(), args.end());
  // The extra null pointer ends the list for execv. The pointers lead into `words`, which must not
  // change from here on.
  std::vector<char*> argv(words.size() + 1, nullptr);
  std::transform(words.begin(), words.end(), argv.begin(), [](std::string& w) { return w.data(); });
  const std::string err = streams.File("err");
  const pid_t pid = fork();
  if (pid == 0) {
    // Started as a shell starts it: SIGPIPE as the default, whatever the test runner set.
    signal(SIGPIPE, SIG_DFL);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The child leaves through _exit on each failure, so it never returns into the test runner it
    // was forked from.
    if (errFd < 0 || dup2(ends[1], STDOUT_FILENO) < 0 || dup2(errFd, STDERR_FILENO) < 0) _exit(126);
    if (chdir(directory.c_str()) != 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(ends[1]);
  int raw = 0;
  waitpid(pid, &raw, 0);
  ChildResult result;
  // A renderer killed by SIGPIPE, signal 13, would give 141 here and so could not pass for an
  // ordinary failure with status 1.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  result.err = ReadBytes(err);
  return result;
}

// A closed standard output fails the lines that write to it, with one line at a time as with
// several, and the other lines run.
TEST(RenderBatch, AClosedStandardOutputFailsOnlyTheLinesWritingToIt) {
  const std::string text = "--load f1=" + kFrd + " --report - -o a.png\n-o b.png\n--load f1=" + kFrd +
                           " --csv -\n--load f1=" + kFrd + " -o c.png\n";
  for (const char* jobs : {"1", "8"}) {
    TempDir dir;
    WriteBytes(dir.File("jobs.txt"), text);
    const ChildResult run = RenderIntoClosedPipe(dir.path(), {"--batch", "jobs.txt", "--jobs", jobs});
    EXPECT_EQ(run.status, 1) << jobs;
    EXPECT_EQ(run.err, "line 1: Не удается записать файл\nline 3: Не удается записать файл\n") << jobs;
    Words written;
    for (const auto& [name, bytes] : Contents(dir.path())) written.push_back(name);
    EXPECT_EQ(written, (Words{"a.png", "b.png", "c.png", "jobs.txt"})) << jobs;
  }
  TempDir dir;
  // Without a batch the same failure is reported with no line number.
  const ChildResult single = RenderIntoClosedPipe(dir.path(), {"--load", "f1=" + kFrd, "--report", "-"});
  EXPECT_EQ(single.status, 1);
  EXPECT_EQ(single.err, "Не удается записать файл\n");
}

// No output of a job may replace one of its inputs, by any name: a usage error naming both,
// before anything is written; in a batch, before any line runs.
TEST(RenderCommandLine, AnOutputThatIsAnInputIsRefused) {
  const std::string usage = "usage: tonplot-render [OPTION]... -o FILE.png (see --help)\n";
  // The names meet through the same spelling, a hard link, a symbolic link and a detour through
  // sub. In the last case new.txt does not exist yet and --save stands before --load, so neither
  // the file's existence nor the order of the options may matter.
  struct Case {
    Words args;
    std::string error;
  } cases[] = {
      {{"--load", "f1=m.frd", "-o", "m.frd"}, "the output m.frd is the input m.frd: refused"},
      {{"--load", "f1=m.frd", "--save", "f1=hard.frd"}, "the output hard.frd is the input m.frd: refused"},
      {{"--load", "z1=" + kZma, "--load", "f2=link.frd", "--csv", "./m.frd"},
       "the output ./m.frd is the input link.frd: refused"},
      {{"--import", "f3=m.frd", "--report", "sub/../m.frd"}, "the output sub/../m.frd is the input m.frd: refused"},
      {{"--save", "f1=new.txt", "--load", "f1=new.txt"}, "the output new.txt is the input new.txt: refused"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteBytes(dir.File("m.frd"), ReadBytes(kFrd));
    link(dir.File("m.frd").c_str(), dir.File("hard.frd").c_str());
    symlink("m.frd", dir.File("link.frd").c_str());
    mkdir(dir.File("sub").c_str(), 0700);
    const Folder before = Contents(dir.path());
    const ChildResult single = Render(dir.path(), c.args);
    EXPECT_EQ(single.status, 2) << c.error;
    EXPECT_EQ(single.err, "tonplot-render: " + c.error + "\n" + usage);
    // The line before the refused one is valid, and first.png must not appear.
    const ChildResult batch = Render(dir.path(), {"--batch", "-"}, "-o first.png\n" + Quoted(c.args) + "\n");
    EXPECT_EQ(batch.status, 2) << c.error;
    EXPECT_EQ(batch.err, "line 2: " + c.error + "\n" + usage);
    // The maps hold names and bytes, so this covers both new files and a changed m.frd, after the
    // single run and the batch.
    EXPECT_TRUE(Contents(dir.path()) == before) << c.error;
  }
}

}  // namespace
}  // namespace tonplot::testing
