#include "render/render_job.h"

#include "render/png_output.h"
#include "render/render_session.h"
#include "settingswindow/response_writer.h"

namespace tonplot {

bool RenderRunner::Run(const RenderOptions& options, std::string& message) {
  RenderSession session;
  for (const RenderAction& action : options.actions)
    if (!session.Apply(action, message)) return false;
  if (options.output.empty()) return true;

  if (!text_) text_.emplace();
  const DiagramGeometry& geometry = session.State().Geometry;
  // A new canvas in the memory of the last one starts as white as a freshly allocated one.
  DiagramCanvas canvas(geometry.ImageWidth, geometry.ImageHeight, *text_, std::move(raster_));
  session.Draw(canvas);
  const bool written = WriteCanvasPng(canvas, options.output, encoder_);
  raster_ = canvas.TakeRaster();
  if (written) return true;
  message = MsgCannotWriteFile;
  return false;
}

}  // namespace tonplot
