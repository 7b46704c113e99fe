#include "programs/tonplot-render/job_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>
#include <variant>

#include "core/files/path_split.h"
#include "core/files/standard_output.h"

namespace tonplot {

namespace {

// Enough links for any sane path; a longer chain is a loop and counts as doubt.
constexpr int kLinkHops = 40;

// The path a chain of symbolic links at `path` ends at (the path itself when it is none), or
// nothing for a loop or an unreadable link.
std::optional<std::string> FollowLinks(std::string path) {
  for (int hop = 0; hop < kLinkHops; ++hop) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::array<char, 4096> target{};
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) == target.size()) return std::nullopt;
    const std::string link(target.data(), static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    if (link[0] == '/' || slash == std::string::npos) {
      path = link;
    } else {
      path.resize(slash + 1);
      path += link;
    }
  }
  return std::nullopt;
}

// The inode of the file at `path`, links followed; nothing when there is none.
std::optional<FileKey> InodeKey(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileKey{info.st_dev, info.st_ino, {}};
}

// The folder the file at `path` is (or would be) created in and its name there, links followed,
// in `key`; none when the folder is not there. False when the path cannot be told apart from others.
bool NameKey(const std::string& path, std::optional<FileKey>& key) {
  const std::optional<std::string> end = FollowLinks(path);
  if (!end || end->empty() || end->back() == '/') return false;
  const auto [folder, name] = SplitPath(*end);
  if (name == "." || name == "..") return false;
  // A folder that is not there holds no file a job can create, read or write.
  if (const std::optional<FileKey> place = InodeKey(folder)) key = FileKey{place->device, place->inode, name};
  return true;
}

// Adds the keys of `path` to `keys`; false when the path cannot be told apart from others.
bool AddKeys(const std::string& path, std::vector<FileKey>& keys) {
  if (const std::optional<FileKey> inode = InodeKey(path)) keys.push_back(*inode);
  std::optional<FileKey> name;
  if (!NameKey(path, name)) return false;
  if (name) keys.push_back(*name);
  return true;
}

// Whether two paths name one file that is not there yet.
bool SameName(const std::string& a, const std::string& b) {
  std::optional<FileKey> first, second;
  return NameKey(a, first) && NameKey(b, second) && first && first == second;
}

bool Shares(const std::vector<FileKey>& a, const std::vector<FileKey>& b) {
  return std::any_of(a.begin(), a.end(), [&](const FileKey& k) { return std::find(b.begin(), b.end(), k) != b.end(); });
}

}  // namespace

bool WritesStandardOutput(const std::string& path) { return path == "-" || NamesStandardOutput(path); }

std::vector<std::string> InputPaths(const RenderOptions& options) {
  std::vector<std::string> paths;
  for (const RenderAction& action : options.actions)
    if (const auto* load = std::get_if<LoadAction>(&action)) paths.push_back(load->path);
  return paths;
}

std::vector<std::string> OutputPaths(const RenderOptions& options) {
  std::vector<std::string> paths;
  for (const RenderAction& action : options.actions)
    if (const auto* save = std::get_if<SaveAction>(&action)) paths.push_back(save->path);
  for (const std::string* path : {&options.output, &options.csv, &options.report})
    if (!path->empty()) paths.push_back(*path);
  return paths;
}

JobFiles FilesOf(const RenderOptions& options) {
  JobFiles files;
  bool clear = true;
  for (const std::string& path : InputPaths(options)) clear = AddKeys(path, files.reads) && clear;
  for (const std::string& path : OutputPaths(options))
    clear = !WritesStandardOutput(path) && AddKeys(path, files.writes) && clear;
  files.doubtful = !clear;
  return files;
}

std::string ReplacedInputError(const RenderOptions& options) {
  const std::vector<std::string> inputs = InputPaths(options);
  std::vector<std::optional<FileKey>> inodes(inputs.size());
  std::transform(inputs.begin(), inputs.end(), inodes.begin(), InodeKey);
  for (const std::string& output : OutputPaths(options)) {
    if (output == "-") continue;  // standard output
    const std::optional<FileKey> written = InodeKey(output);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      // Files that exist are told apart by their inodes; one that is not there yet (an earlier
      // batch line may write it) by its name in its folder.
      const bool same = written ? written == inodes[i] : !inodes[i] && SameName(output, inputs[i]);
      if (same) return "the output " + output + " is the input " + inputs[i] + ": refused";
    }
  }
  return {};
}

bool MustKeepOrder(const JobFiles& earlier, const JobFiles& later) {
  if (earlier.doubtful || later.doubtful) return true;
  return Shares(earlier.writes, later.reads) || Shares(earlier.writes, later.writes) ||
         Shares(earlier.reads, later.writes);
}

}  // namespace tonplot
