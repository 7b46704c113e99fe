#pragma once

#include <memory>
#include <string>

#include "core/files/byte_source.h"

namespace tonplot {

// Reads the regular file at `path` and gives its converted text as a source for the response
// reader; null when the file cannot be opened or read. A file without data lines gives the
// title line alone, which the reader refuses as a file without points.
std::unique_ptr<ByteSource> OpenConvertedFile(const std::string& path);

// The size of the regular file at `path`; 0 when it has none or cannot be seen.
std::size_t FileSizeOf(const std::string& path);

}  // namespace tonplot
