#pragma once

#include <string>
#include <string_view>

namespace tonplot {

// True when `path` names the file this process has open as its standard output (the same device
// and inode), however it is spelt: /dev/stdout, /proc/self/fd/1 or the file's own name.
bool NamesStandardOutput(const std::string& path);

// Writes `bytes` to standard output after what its stdio stream still holds, where the
// descriptor stands (at the end of a file opened for appending); false on a write error.
bool WriteToStandardOutput(std::string_view bytes);

// Prints a program's help or version text; a text that cannot be written (a full disk, a closed
// pipe) is an error with a message naming `program`, as in the standard utilities. Returns the
// exit status: 0, or 1 on a write error.
int AnswerOnStandardOutput(const char* program, const char* text);

}  // namespace tonplot
