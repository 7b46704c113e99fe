#include "core/files/path_lookup.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <deque>

#include "core/files/path_split.h"

namespace tonplot {

namespace {

// As many links as the kernel follows in one lookup before it gives ELOOP.
constexpr int kMaxLinks = 40;

// The components of `path` in order, without empty ones and ".".
std::deque<std::string> Components(const std::string& path) {
  std::deque<std::string> parts;
  std::size_t begin = 0;
  while (begin <= path.size()) {
    std::size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(begin, end - begin);
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    begin = end + 1;
  }
  return parts;
}

// A path whose last component names no file in a folder.
bool NamesNoFile(const std::string& path) {
  const std::string last = SplitPath(path).name;
  return last.empty() || last == "." || last == "..";
}

UniqueFd OpenFolder(const char* path) { return UniqueFd(open(path, O_PATH | O_DIRECTORY | O_CLOEXEC)); }

bool ReadLink(int link, std::string& destination) {
  char buffer[PATH_MAX];
  const ssize_t n = readlinkat(link, "", buffer, sizeof buffer);
  if (n <= 0 || n == static_cast<ssize_t>(sizeof buffer)) return false;
  destination.assign(buffer, static_cast<std::size_t>(n));
  return true;
}

// The kernel's fs.protected_symlinks rule for a link described by `link` in the folder described
// by `folder`.
bool MayFollowLink(const struct stat& folder, const struct stat& link, uid_t follower) {
  if (link.st_uid == follower) return true;
  if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
  return link.st_uid == folder.st_uid;
}

// Replaces the link open on `link` (described by `info`, found in `folder`) by its destination's
// components at the front of `pending`, and `folder` by the root for an absolute one.
LookUp ExpandLink(int link, const struct stat& info, UniqueFd& folder, std::deque<std::string>& pending) {
  struct stat folderInfo {};
  if (fstat(folder.get(), &folderInfo) != 0) return LookUp::NotFound;
  if (!MayFollowLink(folderInfo, info, geteuid())) return LookUp::LinkRefused;
  std::string destination;
  // A link to a folder ("dir/") that is the path's last component names no file either.
  if (!ReadLink(link, destination) || (pending.empty() && NamesNoFile(destination))) return LookUp::NotFound;
  if (destination.front() == '/') folder = OpenFolder("/");
  const std::deque<std::string> parts = Components(destination);
  pending.insert(pending.begin(), parts.begin(), parts.end());
  return folder ? LookUp::Found : LookUp::NotFound;
}

}  // namespace

LookUp LookUpPath(const std::string& path, PathTarget& target) {
  if (NamesNoFile(path)) return LookUp::NotFound;
  UniqueFd folder = OpenFolder(path.front() == '/' ? "/" : ".");
  std::deque<std::string> pending = Components(path);
  bool lastFromLink = false;
  for (int links = 0; folder && !pending.empty();) {
    std::string name = std::move(pending.front());
    pending.pop_front();
    UniqueFd entry(openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!entry) {
      // Only the last component may be missing, and not where a link names it.
      if (errno != ENOENT || !pending.empty() || lastFromLink) return LookUp::NotFound;
      target = PathTarget{std::move(folder), std::move(name), false, {}};
      return LookUp::Found;
    }
    if (fstat(entry.get(), &info) != 0) return LookUp::NotFound;
    if (S_ISLNK(info.st_mode)) {
      lastFromLink = lastFromLink || pending.empty();
      if (++links > kMaxLinks) return LookUp::NotFound;
      const LookUp expanded = ExpandLink(entry.get(), info, folder, pending);
      if (expanded != LookUp::Found) return expanded;
    } else if (pending.empty()) {
      target = PathTarget{std::move(folder), std::move(name), true, info};
      return LookUp::Found;
    } else if (S_ISDIR(info.st_mode)) {
      folder = std::move(entry);
    } else {
      return LookUp::NotFound;
    }
  }
  return LookUp::NotFound;
}

}  // namespace tonplot
