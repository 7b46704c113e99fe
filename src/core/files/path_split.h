#pragma once

#include <string>

namespace tonplot {

// A path cut at its last slash.
struct FolderAndName {
  std::string folder;  // "." for a bare name, "/" for a name in the root
  std::string name;    // empty when the path ends in a slash
};

FolderAndName SplitPath(const std::string& path);

}  // namespace tonplot
