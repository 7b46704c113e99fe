/*
 * Gets the size through stat, which follows symbolic links; an empty file gives 0 too.
 */
#include "core/convert/convert_file.h"

#include <sys/stat.h>

namespace tonplot {

std::size_t FileSizeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) : 0;
}

}  // namespace tonplot
