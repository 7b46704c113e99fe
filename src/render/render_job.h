#pragma once

#include <optional>
#include <string>
#include <vector>

#include "render/png_encoder.h"
#include "render/qt_text_renderer.h"
#include "render/render_options.h"

namespace tonplot {

// Runs invocations of tonplot-render one after another in this process, each from the program's
// start-up state, sharing one text renderer (its font is set up on the first picture) and the
// memory of the raster and of the PNG encoder.
class RenderRunner {
 public:
  // Applies the options' actions and writes the PNG, if one is asked for; false with the message
  // box text in `message` when an action was refused or the PNG could not be written.
  bool Run(const RenderOptions& options, std::string& message);

 private:
  std::optional<QtTextRenderer> text_;
  std::vector<TColor> raster_;
  PngEncoder encoder_;
};

}  // namespace tonplot
