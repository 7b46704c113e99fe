// Copy to Clipboard: the diagram with the visible comment labels painted in.
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

#include "app/tmain.h"
#include "diagram/redraw.h"
#include "interaction/comment_labels.h"
#include "qtdraw/png_output.h"

namespace tonplot {

void TMain::ConnectClipboard() { connect(copyToClip_, &QPushButton::clicked, this, &TMain::Copy_to_ClipClick); }

void TMain::Copy_to_ClipClick() {
  const std::vector<PaintedLabel> labels = VisibleCommentLabels(state_.Labels, state_.Slots, canvas_);
  tonplot::Draw_Box(state_, canvas_, smoothedCurves_, &labels);
  QGuiApplication::clipboard()->setImage(CanvasToImage(canvas_));
  Draw_Box();
}

}  // namespace tonplot
