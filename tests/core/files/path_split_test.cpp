/*
 * Checks that SplitPath cuts a path at its last slash, dropping that one slash, and gives "." as
 * the folder when there is none and "/" when the only slash comes first.
 */
#include "core/files/path_split.h"

#include <gtest/gtest.h>

namespace tonplot {
namespace {

TEST(SplitPath, CutsAtTheLastSlash) {
  struct Case {
    std::string path, folder, name;
  };
  const Case cases[] = {
      {"a.frd", ".", "a.frd"},
      {"/a.frd", "/", "a.frd"},
      {"dir/sub/a.frd", "dir/sub", "a.frd"},
      {"/dir/", "/dir", ""},
      {"/", "/", ""},
      {"", ".", ""},
      {"dir//a.frd", "dir/", "a.frd"},
      {"папка/замер.frd", "папка", "замер.frd"},
  };
  for (const Case& c : cases) {
    const FolderAndName parts = SplitPath(c.path);
    EXPECT_EQ(parts.folder, c.folder) << c.path;
    EXPECT_EQ(parts.name, c.name) << c.path;
  }
}

}  // namespace
}  // namespace tonplot
