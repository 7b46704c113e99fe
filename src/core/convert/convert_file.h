#pragma once

#include <cstddef>
#include <string>

namespace tonplot {

// The size of the regular file at `path`; 0 when it has none or cannot be seen.
std::size_t FileSizeOf(const std::string& path);

}  // namespace tonplot
