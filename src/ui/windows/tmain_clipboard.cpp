// Copy to Clipboard: the diagram with the visible comment labels painted in.
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

#include "core/diagram/redraw.h"
#include "core/interaction/comment_labels.h"
#include "draw/canvas_image.h"
#include "ui/windows/tmain.h"

namespace tonplot {

void TMain::ConnectClipboard() { connect(copyToClip_, &QPushButton::clicked, this, &TMain::Copy_to_ClipClick); }

void TMain::Copy_to_ClipClick() {
  const std::vector<PaintedLabel> labels = VisibleCommentLabels(state_.Labels, state_.Slots, canvas_);
  tonplot::Draw_Box(state_, canvas_, smoothedCurves_, &labels);
  QGuiApplication::clipboard()->setImage(CanvasToImage(canvas_));
  Draw_Box();
}

}  // namespace tonplot
