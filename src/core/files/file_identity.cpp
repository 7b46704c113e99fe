#include "core/files/file_identity.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <unistd.h>

namespace tonplot {

bool CopyFileIdentity(int from, const struct stat& info, int to) {
  struct stat now {};
  if (fstat(to, &now) != 0) return false;
  if ((now.st_uid != info.st_uid || now.st_gid != info.st_gid) && fchown(to, info.st_uid, info.st_gid) != 0) {
    return false;
  }
  // Changing the owner clears the set-ID bits, so the mode comes after it; the access control
  // list comes last, as its mask and the group bits are one and the same.
  if (fchmod(to, info.st_mode & 07777) != 0) return false;
  if (perm_copy_fd("", from, "", to, nullptr) != 0) return false;
  return attr_copy_fd("", from, "", to, nullptr, nullptr) == 0;
}

}  // namespace tonplot
