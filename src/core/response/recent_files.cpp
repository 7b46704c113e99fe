#include "core/response/recent_files.h"

#include <algorithm>

#include "core/files/byte_source.h"
#include "core/files/file_replace.h"

namespace tonplot {

namespace {

constexpr const char* kHeader = "[Recent File List]";
// Lines are written through a text stream that puts a CR before the LF of "\r\n".
constexpr const char* kLineEnd = "\r\r\n";
constexpr char kEndOfText = 0x1A;
// Four entries of at most 255 characters fit many times over; more is junk and is not read.
constexpr std::size_t kReadLimit = 64 * 1024;

std::string SettingsPath(const std::string& directory) {
  if (directory.empty()) return kSettingsFileName;
  if (directory.back() == '/') return directory + kSettingsFileName;
  return directory + "/" + kSettingsFileName;
}

// A line counts as an entry unless it is empty or a section header.
bool IsEntry(const std::string& line) { return !line.empty() && line[0] != '['; }

// Splits the stream into lines of at most kRecentPathMax characters (the rest of a longer line
// is the next line), ended by CR or LF, and keeps the first kRecentFileMax entries.
class EntryCollector {
 public:
  explicit EntryCollector(RecentFileList& list) : list_(list) {}

  // Returns false once the list is full or the text has ended.
  bool Feed(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      const char c = data[i];
      if (c == kEndOfText) return Finish();
      if (c == '\r' || c == '\n') {
        if (!EndLine()) return false;
        continue;
      }
      // A NUL ends the text of the entry as it would a C string; the line itself goes on.
      if (c == '\0') terminated_ = true;
      if (!terminated_) line_.push_back(c);
      ++lineLength_;
      if (lineLength_ == kRecentPathMax && !EndLine()) return false;
    }
    return true;
  }

  bool Finish() {
    if (lineLength_ > 0) EndLine();
    return false;
  }

 private:
  bool EndLine() {
    if (IsEntry(line_)) list_.entries.push_back(line_);
    line_.clear();
    lineLength_ = 0;
    terminated_ = false;
    return static_cast<int>(list_.entries.size()) < kRecentFileMax;
  }

  RecentFileList& list_;
  std::string line_;
  std::size_t lineLength_ = 0;
  bool terminated_ = false;
};

bool Storable(const std::string& path) {
  if (path.size() > kRecentPathMax) return false;
  // A line end or NUL inside a path would not read back as the same single entry.
  return path.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

}  // namespace

void ReadRecentFiles(RecentFileList& list, const std::string& directory) {
  list.entries.clear();
  // Regular files only, never blocking: a FIFO in the settings file's place must not stop the start-up.
  const std::unique_ptr<ByteSource> source = OpenRegularFile(SettingsPath(directory));
  if (!source) return;
  EntryCollector collector(list);
  char buffer[16384];
  for (std::size_t total = 0; total < kReadLimit;) {
    const std::size_t n = source->Read(buffer, std::min(sizeof buffer, kReadLimit - total));
    // The end of the file, or a read error, ends the text.
    if (n == 0) {
      collector.Finish();
      break;
    }
    total += n;
    if (!collector.Feed(buffer, n)) break;
  }
  // A line still open at the read limit is cut junk and is not taken.
}

std::function<void(const std::string&)> RecentFileRecorder(RecentFileList& list, const std::string& directory) {
  return [&list, directory](const std::string& path) { RecordRecentFile(list, path, directory); };
}

std::string SettingsFileText(const RecentFileList& list) {
  std::string text = std::string(kHeader) + kLineEnd;
  for (const std::string& entry : list.entries) text += entry + kLineEnd;
  return text;
}

void RecordRecentFile(RecentFileList& list, const std::string& path, const std::string& directory) {
  if (!Storable(path)) return;
  list.entries.insert(list.entries.begin(), path);
  if (static_cast<int>(list.entries.size()) > kRecentFileMax) list.entries.resize(kRecentFileMax);
  (void)ReplaceFileContents(SettingsPath(directory), SettingsFileText(list));
}

}  // namespace tonplot
