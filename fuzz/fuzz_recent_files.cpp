// Arbitrary bytes as the settings file: reading keeps at most four clean entries, and the list
// written back after one more recorded path reads back to exactly the same list.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/response/recent_files.h"
#include "fuzz_support.h"

namespace {

using namespace tonplot;

const std::string& ScratchDirectory() {
  static const std::string dir = [] {
    // Memory-backed when possible: every run rewrites the file with an fsync.
    for (const char* base : {"/dev/shm", "/tmp"}) {
      std::string pattern = std::string(base) + "/tonplot-fuzz-recent-XXXXXX";
      if (mkdtemp(pattern.data()) != nullptr) return pattern;
    }
    FUZZ_REQUIRE(false && "no scratch directory");
    return std::string();
  }();
  return dir;
}

void CheckEntries(const RecentFileList& list) {
  FUZZ_REQUIRE(list.entries.size() <= static_cast<std::size_t>(kRecentFileMax));
  for (const std::string& e : list.entries) {
    FUZZ_REQUIRE(!e.empty());
    FUZZ_REQUIRE(e.size() <= kRecentPathMax);
    FUZZ_REQUIRE(e.find('\n') == std::string::npos);
    FUZZ_REQUIRE(e.find('\r') == std::string::npos);
    FUZZ_REQUIRE(e.front() != '[');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& dir = ScratchDirectory();
  const std::string file = dir + "/" + kSettingsFileName;
  {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    FUZZ_REQUIRE(f != nullptr);
    FUZZ_REQUIRE(std::fwrite(data, 1, size, f) == size);
    FUZZ_REQUIRE(std::fclose(f) == 0);
  }

  RecentFileList list;
  list.entries.push_back("stale entry that reading must drop");
  ReadRecentFiles(list, dir);
  CheckEntries(list);

  RecentFileList recorded = list;
  RecordRecentFile(recorded, "/measurements/new.frd", dir);
  CheckEntries(recorded);
  FUZZ_REQUIRE(!recorded.entries.empty() && recorded.entries.front() == "/measurements/new.frd");
  FUZZ_REQUIRE(recorded.entries.size() == std::min<std::size_t>(list.entries.size() + 1, kRecentFileMax));
  for (std::size_t i = 1; i < recorded.entries.size(); ++i) {
    FUZZ_REQUIRE(recorded.entries[i] == list.entries[i - 1]);
  }

  RecentFileList reread;
  ReadRecentFiles(reread, dir);
  FUZZ_REQUIRE(reread.entries == recorded.entries);
  return 0;
}
