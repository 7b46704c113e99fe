#pragma once

#include <string_view>

namespace tonplot {

// Rewrites the regular file open for reading and writing on `fd` so that it holds `bytes`,
// keeping its inode and with it every name, owner, permission and attribute it has. The old
// content is read into memory and the space for the new one reserved before anything changes;
// then one write puts the new bytes in place and a truncate cuts what is left of the old. When
// a step fails the old bytes and length are put back, again when a step of that fails too, so a
// failure the system reports leaves the file as it was (false). Only a process killed between
// the write and the truncate, or a disk failing every restore, leaves a mix.
// The caller holds the file's save lock, so no other save writes it meanwhile.
bool RewriteInPlace(int fd, std::string_view bytes);

}  // namespace tonplot
