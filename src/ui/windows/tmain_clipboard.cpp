// Copy to Clipboard: the diagram with the visible comment labels painted in.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>

#include "core/diagram/redraw.h"
#include "core/interaction/comment_labels.h"
#include "draw/canvas_image.h"
#include "draw/png_encoder.h"
#include "ui/windows/tmain.h"

namespace tonplot {

void TMain::ConnectClipboard() { connect(copyToClip_, &QPushButton::clicked, this, &TMain::Copy_to_ClipClick); }

void TMain::DrawWithLabels(DiagramCanvas& canvas) {
  const std::vector<PaintedLabel> labels = VisibleCommentLabels(state_.Labels, state_.Slots, canvas);
  tonplot::Draw_Box(state_, canvas, smoothedCurves_, &labels);
}

void TMain::Copy_to_ClipClick() {
  DrawWithLabels(canvas_);
  // A program that asks for a PNG gets our smaller encoding rather than one Qt makes of the image.
  auto* copy = new QMimeData;
  copy->setImageData(CanvasToImage(canvas_));
  PngEncoder png;
  const std::string_view bytes = png.Encode(canvas_, PngCompression::Small);
  copy->setData(QStringLiteral("image/png"), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  QGuiApplication::clipboard()->setMimeData(copy);
  Draw_Box();
}

}  // namespace tonplot
