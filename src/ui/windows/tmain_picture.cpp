// File > Save Picture: the diagram as the clipboard copy takes it, written as the renderer writes.
#include "core/response/messages.h"
#include "core/response/response_loader.h"
#include "draw/picture_output.h"
#include "ui/widgets/native_file_name.h"
#include "ui/widgets/user_dialogs.h"
#include "ui/windows/tmain.h"

namespace tonplot {

namespace {

// The drawing is handed to WritePicture as a callback, so the labels are worked out for the canvas
// it supplies, and a failed write is reported in a message.
const QString PictureFilter = QStringLiteral("PNG picture|*.png|SVG picture|*.svg|PDF document|*.pdf|All files|*.*");

}  // namespace

void TMain::SavePictureClick(int scale) {
  const std::optional<QString> chosen =
      dialogs_.GetSaveFileName(this, PictureFilter, QStringLiteral("png"), FileDialogPurpose::SavePicture);
  if (!chosen) return;
  const std::string path = NativeFileName(*chosen);
  const auto draw = [this](DiagramCanvas& canvas) { DrawWithLabels(canvas); };
  PictureBuffers buffers;
  PictureOptions options;
  options.scale = scale;
  // Width and height are passed unscaled and the factor travels in options.scale: at scale 2, an
  // 800 by 600 diagram is still passed as 800 by 600.
  if (!WritePicture(draw, state_.Geometry.ImageWidth, state_.Geometry.ImageHeight, textRenderer_, path, buffers,
                    options))
    dialogs_.ShowMessage(this, FileNameToQt(MessageText(kMsgCannotWriteFile, FileNameOf(path))));
}

}  // namespace tonplot
