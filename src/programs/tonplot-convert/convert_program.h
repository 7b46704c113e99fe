#pragma once

#include <cstdio>

#include "programs/tonplot-convert/convert_options.h"

namespace tonplot {

// Runs tonplot-convert with parsed options, the converted text or the check lines going to
// `out` and messages to `err`; returns the exit status (0, or 1 when any file failed).
int RunConvert(const ConvertOptions& options, std::FILE* out, std::FILE* err);

// The name a file converted with -d gets: its own name with the extension .zma when it ends in
// .zma (in any case) and .frd otherwise, in place of its last extension.
std::string ConvertedFileName(const std::string& input);

}  // namespace tonplot
