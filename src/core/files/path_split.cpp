/*
 * Cuts a path at its last slash and compares name endings, working on the text alone without
 * asking the file system.
 */
#include "core/files/path_split.h"

namespace tonplot {

FolderAndName SplitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  // For "/a" the slash is at 0, where the cut would leave an empty folder, so "/" is given.
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

bool EndsWithNoCase(std::string_view name, std::string_view lowerSuffix) {
  if (name.size() < lowerSuffix.size()) return false;
  const std::string_view tail = name.substr(name.size() - lowerSuffix.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const char c = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
    if (c != lowerSuffix[i]) return false;
  }
  return true;
}

}  // namespace tonplot
