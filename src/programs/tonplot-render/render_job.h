#pragma once

#include <optional>
#include <string>

#include "draw/picture_output.h"
#include "draw/qt_text_renderer.h"
#include "programs/tonplot-render/render_options.h"

namespace tonplot {

// Runs invocations of tonplot-render one after another in this process, each from the program's
// start-up state, sharing one text renderer (its font is set up on the first picture) and the
// memory of the raster and of the PNG encoder.
class RenderRunner {
 public:
  // Applies the options' actions and writes the PNG, if one is asked for; false with the message
  // box text in `message` when an action was refused or the PNG could not be written. A job
  // that ran leaves the warnings of its imports in `message` (empty for none).
  bool Run(const RenderOptions& options, std::string& message);

  // Skips every job whose outputs are fresh, as --skip-existing does for one job.
  void SetSkipExisting(bool skip) { skipExisting_ = skip; }

 private:
  std::optional<QtTextRenderer> text_;
  PictureBuffers pictures_;
  bool skipExisting_ = false;
};

}  // namespace tonplot
