#pragma once

#include "programs/tonplot-render/render_options.h"

namespace tonplot {

// Whether every output of the job (-o, --save, --csv, --report; none on standard output)
// exists and was modified after every file it loads, so running it again would change nothing.
// A job without outputs, or with an input or output that cannot be examined, is not fresh.
bool JobOutputsAreFresh(const RenderOptions& options);

}  // namespace tonplot
