#pragma once

#include <sys/stat.h>

#include <string>

#include "core/files/unique_fd.h"

namespace tonplot {

// Where a path leads: the folder that holds its last component, that component's name there and,
// when it exists, what it is (a symbolic link is never the result: it has been followed).
struct PathTarget {
  UniqueFd folder;  // opened as a path only
  std::string name;
  bool exists = false;
  struct stat info {};
};

// Looks `path` up one component at a time and follows its symbolic links as the kernel does
// with fs.protected_symlinks on, whatever the setting is: a link in a sticky folder that anyone
// may write is followed only when it belongs to the follower or to the folder's owner, so a link
// planted in /tmp by another user never leads a save to the file it names (LinkRefused). A link
// whose target is missing, a loop of links, a path ending in "/", "." or ".." give NotFound.
enum class LookUp { Found, LinkRefused, NotFound };
LookUp LookUpPath(const std::string& path, PathTarget& target);

}  // namespace tonplot
