#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tonplot {

inline constexpr int kRecentFileMax = 4;
inline constexpr std::size_t kRecentPathMax = 255;
inline constexpr const char* kSettingsFileName = "Kurvex.ini";

// The last opened response files, most recent first (RecentFiles / RecentCount).
struct RecentFileList {
  std::vector<std::string> entries;
};

// Reads "Kurvex.ini" in `directory`; a missing or unreadable file leaves the list empty.
void ReadRecentFiles(RecentFileList& list, const std::string& directory);

// Puts `path` at the top of the list and rewrites the settings file in `directory` (replaced
// atomically); failures are silent. A path longer than kRecentPathMax is not listed.
void RecordRecentFile(RecentFileList& list, const std::string& path, const std::string& directory);

// A step for the loader that records each path it reads with RecordRecentFile; `list` must
// outlive it.
std::function<void(const std::string&)> RecentFileRecorder(RecentFileList& list, const std::string& directory);

// The settings file's bytes for a list ("[Recent File List]" and one path a line, CR CR LF).
std::string SettingsFileText(const RecentFileList& list);

}  // namespace tonplot
