#pragma once

#include <string>
#include <string_view>

namespace tonplot {

// A path cut at its last slash.
struct FolderAndName {
  std::string folder;  // "." for a bare name, "/" for a name in the root
  std::string name;    // empty when the path ends in a slash
};

FolderAndName SplitPath(const std::string& path);

// True when `name` ends in `lowerSuffix`, whatever the case of its ASCII letters: "A.ZMA" ends
// in ".zma".
bool EndsWithNoCase(std::string_view name, std::string_view lowerSuffix);

}  // namespace tonplot
