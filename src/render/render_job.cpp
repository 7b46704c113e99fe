#include "render/render_job.h"

#include "qtdraw/png_output.h"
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
  DiagramCanvas canvas(geometry.ImageWidth, geometry.ImageHeight, *text_);
  session.Draw(canvas);
  if (WriteCanvasPng(canvas, options.output)) return true;
  message = MsgCannotWriteFile;
  return false;
}

}  // namespace tonplot
