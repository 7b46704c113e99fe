#pragma once

#include <sys/stat.h>

namespace tonplot {

// Gives the new file open on `to` what made the file open on `from` (described by `info`) the
// one its users know: owner, group, permission bits, access control list and extended
// attributes. False when any of them could not be carried over, as when an ordinary user's
// new file cannot belong to another user.
bool CopyFileIdentity(int from, const struct stat& info, int to);

}  // namespace tonplot
