/*
 * Checks the list of recently loaded files and the settings file that stores it. RecordRecentFile
 * puts a path at the front, keeps four and writes the file; ReadRecentFiles fills the list from it
 * again. A failed write must stay silent: the list in memory still changes, while the file on disk
 * keeps its old content. The reader has to cope with whatever stands at that path, from mixed line
 * ends to junk, a folder or a FIFO.
 */
#include "core/response/recent_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/file_fixtures.h"

namespace tonplot {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using tonplot::testing::FileSizeLimit;
using tonplot::testing::ReadBytes;
using tonplot::testing::TempDir;
using tonplot::testing::WriteBytes;

// Reads into a list that already holds an entry, so an empty result proves that the reader cleared
// it and did not merely add nothing.
std::vector<std::string> ReadBack(const std::string& directory) {
  RecentFileList list;
  list.entries = {"stale"};
  ReadRecentFiles(list, directory);
  return list.entries;
}

TEST(RecentFiles, FirstStartThenOneLoadWritesHeaderAndPath) {
  TempDir dir;
  RecentFileList list;
  // There is no settings file yet; that counts as an empty list and not as an error.
  ReadRecentFiles(list, dir.path());
  EXPECT_TRUE(list.entries.empty());

  RecordRecentFile(list, "/data/woofer.frd", dir.path());
  EXPECT_THAT(list.entries, ElementsAre("/data/woofer.frd"));
  // Lines end in CR CR LF, and the reader has to take that as one line end.
  EXPECT_EQ(ReadBytes(dir.File("Kurvex.ini")), "[Recent File List]\r\r\n/data/woofer.frd\r\r\n");
  EXPECT_EQ(tonplot::testing::EntryCount(dir.path()), 1u);
}

TEST(RecentFiles, FiveLoadsKeepTheLastFourNewestFirstWithDuplicates) {
  TempDir dir;
  RecentFileList list;
  // The fifth path pushes out a.frd, the oldest. Loading c.zma twice gives two entries, since
  // duplicates are not merged.
  for (const char* path : {"a.frd", "b.frd", "c.zma", "c.zma", "e.frd"}) RecordRecentFile(list, path, dir.path());
  EXPECT_THAT(list.entries, ElementsAre("e.frd", "c.zma", "c.zma", "b.frd"));
  EXPECT_EQ(ReadBytes(dir.File("Kurvex.ini")), "[Recent File List]\r\r\ne.frd\r\r\nc.zma\r\r\nc.zma\r\r\nb.frd\r\r\n");
  EXPECT_THAT(ReadBack(dir.path()), ElementsAreArray(list.entries));
}

TEST(RecentFiles, ReadsEntriesFromHandMadeFiles) {
  const std::string line300(300, 'p');
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> entries;
  };
  // Any line starting with [ is skipped, wherever it stands and whatever it names, and so are
  // empty lines. In the first row that leaves six paths, of which /e and /f fall to the limit of
  // four. A line of exactly 255 characters must not leave an empty entry behind it. The text with
  // NUL bytes needs its length of 13 spelled out, as a plain literal would end at the first one.
  const Case cases[] = {
      {"blank lines, second header, six paths",
       "[Recent File List]\n\n/a\n\r\n[Other]\n/b\n/c\n\n/d\n/e\n/f\n",
       {"/a", "/b", "/c", "/d"}},
      {"our own CR CR LF lines",
       "[Recent File List]\r\r\n/x y/1.frd\r\r\nC:\\2.zma\r\r\n",
       {"/x y/1.frd", "C:\\2.zma"}},
      {"CR only and mixed line ends", "[R]\r/a\r/b\n\r/c\r\n", {"/a", "/b", "/c"}},
      {"no header and no final line end", "/a\n/b", {"/a", "/b"}},
      {"a line longer than 255 goes on as the next line",
       line300 + "\n/z\n",
       {std::string(255, 'p'), std::string(45, 'p'), "/z"}},
      {"a line of exactly 255 characters", std::string(255, 'q') + "\n/z\n", {std::string(255, 'q'), "/z"}},
      {"a line starting with NUL is skipped, a later NUL cuts the entry",
       std::string("\0skip\n/ab\0cd\n", 13),
       {"/ab"}},
      {"end-of-text byte ends the file", "/a\n/b\x1a/c\n/d\n", {"/a", "/b"}},
      {"header only", "[Recent File List]\r\r\n", {}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteBytes(dir.File("Kurvex.ini"), c.content);
    EXPECT_THAT(ReadBack(dir.path()), ElementsAreArray(c.entries)) << c.name;
  }
}

TEST(RecentFiles, SettingsFileThatIsADirectoryOrFifoReadsAsEmpty) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("Kurvex.ini"));
  EXPECT_TRUE(ReadBack(dir.path()).empty());

  // A second folder, because the name is already taken by a directory in the first.
  TempDir fifoDir;
  ASSERT_EQ(mkfifo(fifoDir.File("Kurvex.ini").c_str(), 0644), 0);
  EXPECT_TRUE(ReadBack(fifoDir.path()).empty());  // would block forever if opened for a plain read
}

TEST(RecentFiles, BinaryJunkGivesAtMostFourShortEntriesWithoutLineEnds) {
  // The fixed seed gives the same junk on each run, so a failure can be repeated.
  std::mt19937 random(1234);
  for (int round = 0; round < 20; ++round) {
    std::string junk(4096, '\0');
    for (char& c : junk) c = static_cast<char>(random());
    TempDir dir;
    WriteBytes(dir.File("Kurvex.ini"), junk);
    const auto entries = ReadBack(dir.path());
    EXPECT_LE(entries.size(), 4u);
    for (const std::string& e : entries) {
      EXPECT_FALSE(e.empty());
      EXPECT_LE(e.size(), kRecentPathMax);
      // An entry starting with [ would be taken for a header at the next read.
      EXPECT_NE(e[0], '[');
      // The length 3 keeps the NUL in the search set; without it the view would end before that
      // character.
      EXPECT_EQ(e.find_first_of(std::string_view("\r\n\0", 3)), std::string::npos);
    }
  }
}

TEST(RecentFiles, HugeFileOfLongLinesStopsAfterFourEntries) {
  TempDir dir;
  const std::string path = dir.File("Kurvex.ini");
  std::string start;
  // The first line alone is enough for the list: 10000 characters split into pieces of 255, and
  // four pieces use up 1020 of them.
  for (int i = 0; i < 4; ++i) start += std::string(10000, static_cast<char>('a' + i)) + "\n";
  WriteBytes(path, start);
  // The rest of the 100 MB is a hole: it costs no disk space, only reading it would cost time.
  ASSERT_EQ(truncate(path.c_str(), 100 * 1024 * 1024), 0);
  const auto entries = ReadBack(dir.path());
  ASSERT_EQ(entries.size(), 4u);
  // Only the letter a may appear, since the reader stops long before the second line.
  for (const std::string& e : entries) EXPECT_EQ(e, std::string(255, 'a'));
}

TEST(RecentFiles, PathsThatCannotBeStoredLeaveTheListAndFileAlone) {
  TempDir dir;
  RecentFileList list;
  RecordRecentFile(list, "/kept.frd", dir.path());
  const std::string before = ReadBytes(dir.File("Kurvex.ini"));
  // A path of 256 characters would come back as two entries, and one holding CR or LF would be
  // split at it. Such paths are refused before the list or the file changes.
  for (const std::string& path : {std::string(256, 'x'), std::string("/two\nlines.frd"), std::string("/cr\r.frd")}) {
    RecordRecentFile(list, path, dir.path());
    EXPECT_THAT(list.entries, ElementsAre("/kept.frd"));
    EXPECT_EQ(ReadBytes(dir.File("Kurvex.ini")), before);
  }
  // 255 characters is the longest path that still fits on one line, and it must survive the way to
  // disk and back.
  RecordRecentFile(list, std::string(255, 'y'), dir.path());
  EXPECT_THAT(ReadBack(dir.path()), ElementsAre(std::string(255, 'y'), "/kept.frd"));
}

TEST(RecentFiles, FailedWritesAreSilentKeepTheOldFileAndUpdateTheList) {
  TempDir dir;
  const std::string settings = dir.File("Kurvex.ini");
  const std::string old = "[Recent File List]\r\r\n/old.frd\r\r\n";

  struct Case {
    const char* name;
    void (*prepare)(const std::string& settings);
  };
  const Case cases[] = {
      {"read-only settings file", [](const std::string& s) { chmod(s.c_str(), 0444); }},
      {"disk full while writing", nullptr},
  };
  for (const Case& c : cases) {
    // Undoes the read-only mode of the row before, so that the old content can be written again.
    // On the first pass there is no file yet and the call simply fails.
    chmod(settings.c_str(), 0644);
    WriteBytes(settings, old);
    RecentFileList list;
    ReadRecentFiles(list, dir.path());
    if (c.prepare != nullptr) {
      c.prepare(settings);
      RecordRecentFile(list, "/new.frd", dir.path());
    } else {
      // The limit of 8 bytes is shorter than the header line, so the write breaks off partway. The
      // object lives only in this block, which lifts the limit before the file is read back and
      // before the next row writes.
      FileSizeLimit full(8);
      RecordRecentFile(list, "/new.frd", dir.path());
    }
    EXPECT_THAT(list.entries, ElementsAre("/new.frd", "/old.frd")) << c.name;
    // The old content must be whole, not cut short or half replaced.
    EXPECT_EQ(ReadBytes(settings), old) << c.name;
    EXPECT_EQ(tonplot::testing::EntryCount(dir.path()), 1u) << c.name << ": temporary file left behind";
  }

  RecentFileList list;
  // The folder does not exist, so nothing can be written there, yet the path still enters the
  // list.
  RecordRecentFile(list, "/new.frd", dir.File("missing-folder"));
  EXPECT_THAT(list.entries, ElementsAre("/new.frd"));
}

TEST(RecentFiles, UnwritableDirectoryIsSilent) {
  if (tonplot::testing::RunningAsRoot()) GTEST_SKIP() << "folder permissions do not bind root";
  TempDir dir;
  WriteBytes(dir.File("Kurvex.ini"), "/old.frd\n");
  // A settings file that may be written would be rewritten in place.
  chmod(dir.File("Kurvex.ini").c_str(), 0444);
  // Without write permission on the folder no new file can be created in it, which closes the
  // other way to save.
  chmod(dir.path().c_str(), 0555);
  RecentFileList list;
  ReadRecentFiles(list, dir.path());
  RecordRecentFile(list, "/new.frd", dir.path());
  EXPECT_THAT(list.entries, ElementsAre("/new.frd", "/old.frd"));
  EXPECT_EQ(ReadBytes(dir.File("Kurvex.ini")), "/old.frd\n");
}

TEST(RecentFiles, ReplacingKeepsTheFileMode) {
  TempDir dir;
  const std::string settings = dir.File("Kurvex.ini");
  WriteBytes(settings, "");
  // 0640 is chosen apart from the usual 0644, so a file created anew with default permissions
  // would be noticed.
  chmod(settings.c_str(), 0640);
  RecentFileList list;
  RecordRecentFile(list, "/a", dir.path());
  struct stat info {};
  ASSERT_EQ(stat(settings.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

}  // namespace
}  // namespace tonplot
