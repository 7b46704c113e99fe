// A broken settings file or working directory: reading it stays silent and keeps at most four
// clean entries, loading a response still works, and the settings file afterwards is either the
// complete new list or exactly what was there before.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/interaction/tonplot_state.h"
#include "core/response/recent_files.h"
#include "core/response/response_loader.h"
#include "support/file_fixtures.h"

namespace tonplot {
namespace {

using ::testing::ElementsAreArray;
using tonplot::testing::ReadBytes;
using tonplot::testing::TempDir;
using tonplot::testing::WriteBytes;

const std::string kFixture = std::string(TONPLOT_TEST_DATA) + "/real/F144OB.frd";

// What a path is, and for a regular file its bytes, to see that a refused write touched nothing.
struct Snapshot {
  bool exists = false;
  mode_t type = 0;
  std::string target;  // of a symbolic link
  std::string bytes;   // of a regular file
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const std::string& path) {
  Snapshot s;
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return s;
  s.exists = true;
  s.type = info.st_mode & S_IFMT;
  if (S_ISLNK(info.st_mode)) s.target = std::filesystem::read_symlink(path).string();
  if (S_ISREG(info.st_mode)) s.bytes = ReadBytes(path);
  return s;
}

// Random bytes without line ends, NULs, 0x1A or '[', so every 255 of them are one entry.
std::string JunkLine(std::size_t n) {
  std::mt19937 random(20261222);
  std::string junk(n, '\0');
  for (char& c : junk) {
    c = static_cast<char>(random());
    if (c == '\n' || c == '\r' || c == '\x1a' || c == '\0' || c == '[') c = '.';
  }
  return junk;
}

void ExpectCleanEntries(const std::vector<std::string>& entries) {
  EXPECT_LE(entries.size(), static_cast<std::size_t>(kRecentFileMax));
  for (const std::string& e : entries) {
    EXPECT_FALSE(e.empty());
    EXPECT_LE(e.size(), kRecentPathMax);
    EXPECT_EQ(e.find_first_of(std::string_view("\r\n\0", 3)), std::string::npos);
  }
}

struct Case {
  const char* name;
  std::function<void(const std::string& dir)> prepare;
  // The working directory the program starts in, relative to the test's folder.
  std::string startDirectory;
  // Whether the settings file can be replaced; otherwise it must stay as it was.
  bool replaceable;
  std::vector<std::string> entriesRead;
};

TEST(SettingsFileFaults, ReadingIsSilentLoadingWorksAndNothingIsCorrupted) {
  const std::string settings = kSettingsFileName;
  const std::string junk = JunkLine(65536);
  const Case cases[] = {
      {"settings file that is a directory",
       [&](const std::string& d) { std::filesystem::create_directory(d + "/" + settings); },
       "",
       false,
       {}},
      {"settings file that is a FIFO",
       [&](const std::string& d) { mkfifo((d + "/" + settings).c_str(), 0644); },
       "",
       false,
       {}},
      {"settings file that links to /dev/full",
       [&](const std::string& d) { std::filesystem::create_symlink("/dev/full", d + "/" + settings); },
       "",
       false,
       {}},
      {"settings file of binary junk without line ends",
       [&](const std::string& d) { WriteBytes(d + "/" + settings, junk); },
       "",
       true,
       {junk.substr(0, 255), junk.substr(255, 255), junk.substr(510, 255), junk.substr(765, 255)}},
      {"settings file with lines of 10,000 characters",
       [&](const std::string& d) {
         WriteBytes(d + "/" + settings,
                    "[Recent File List]\n" + std::string(10000, 'a') + "\n" + std::string(10000, 'b') + "\n");
       },
       "",
       true,
       {std::string(255, 'a'), std::string(255, 'a'), std::string(255, 'a'), std::string(255, 'a')}},
      {"settings file of 4 GB of NULs with a path at its start and one at its end",
       [&](const std::string& d) {
         const std::string path = d + "/" + settings;
         WriteBytes(path, "[Recent File List]\r\r\n/x/first.frd\r\r\n");
         // A hole costs no disk space; a reader that went through all of it would find the last path.
         ASSERT_EQ(truncate(path.c_str(), 4LL << 30), 0);
         std::FILE* f = std::fopen(path.c_str(), "ab");
         ASSERT_NE(f, nullptr);
         std::fputs("\n/x/last.frd\n", f);
         std::fclose(f);
       },
       "",
       true,
       {"/x/first.frd"}},
      {"missing working directory", nullptr, "missing", false, {}},
      {"working directory that is a file",
       [](const std::string& d) { WriteBytes(d + "/file", "keep"); },
       "file",
       false,
       {}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.prepare) c.prepare(dir.path());
    TonplotState state;
    const std::string startDirectory = c.startDirectory.empty() ? dir.path() : dir.File(c.startDirectory);
    RecentFileList recent;
    const std::string settingsPath = startDirectory + "/" + settings;
    // Taken only where it is compared, as a huge junk file would be read whole.
    const Snapshot before = c.replaceable ? Snapshot{} : Take(c.startDirectory.empty() ? settingsPath : startDirectory);

    ReadRecentFiles(recent, startDirectory);
    ExpectCleanEntries(recent.entries);
    EXPECT_THAT(recent.entries, ElementsAreArray(c.entriesRead));

    const LoadOutcome out = LoadResponse(state, 0, kFixture, RecentFileRecorder(recent, startDirectory));
    EXPECT_EQ(out.status, LoadStatus::Loaded) << out.message;
    EXPECT_EQ(state.Slots[0].Loaded, 1);
    ASSERT_FALSE(recent.entries.empty());
    EXPECT_EQ(recent.entries.front(), kFixture);

    if (c.replaceable) {
      std::vector<std::string> expected = {kFixture};
      for (std::size_t i = 0; i < c.entriesRead.size() && expected.size() < 4; ++i) {
        expected.push_back(c.entriesRead[i]);
      }
      RecentFileList reread;
      ReadRecentFiles(reread, startDirectory);
      EXPECT_THAT(reread.entries, ElementsAreArray(expected));
      EXPECT_EQ(ReadBytes(settingsPath), SettingsFileText(reread));
    } else {
      EXPECT_EQ(Take(c.startDirectory.empty() ? settingsPath : startDirectory), before);
    }
    // A failed or finished replace leaves no temporary file beside the settings file.
    if (std::filesystem::is_directory(dir.path())) {
      for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().rfind(".Kurvex", 0), std::string::npos) << entry.path();
      }
    }
  }
}

}  // namespace
}  // namespace tonplot
