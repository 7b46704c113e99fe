#pragma once

#include <string>
#include <string_view>

namespace tonplot {

enum class ReplaceStatus { Replaced, CannotCreate, WriteFailed };

// Writes `bytes` to a new file beside `path` and renames it over `path` only when every write,
// the fsync and the close succeeded, so `path` holds either its old or its complete new content.
// An existing target keeps its permission bits; a new one gets 0666 minus the umask. A target
// that is read-only (no write permission or no write bit at all), a directory or not a regular
// file gives CannotCreate without touching it; a symbolic link is followed to the file it names.
// Where no temporary file can be made beside an existing target (a folder the user may not
// write), or the target has further hard links, it is rewritten in place instead, every write
// checked. Temporary files of the same target left by a process that no longer runs are removed.
ReplaceStatus ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace tonplot
