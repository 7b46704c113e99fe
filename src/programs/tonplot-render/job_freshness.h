#pragma once

#include "programs/tonplot-render/render_options.h"

namespace tonplot {

// Whether every output of the job (-o, --save, --csv, --report; none on standard output, by "-"
// or by any name of the file open there) is a regular file modified after every file it loads, so
// running it again would change nothing. A job without outputs, or with an input or output that
// is missing, cannot be examined or is no regular file (a folder, a FIFO, a link to a device), is
// not fresh: it runs, and fails as it would without the option.
bool JobOutputsAreFresh(const RenderOptions& options);

}  // namespace tonplot
