// Copy to Clipboard: the diagram with the visible comment labels painted in.
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

#include "app/tmain.h"
#include "diagram/redraw.h"
#include "interaction/comment_labels.h"
#include "qtdraw/png_output.h"

namespace tonplot {

void TMain::ConnectClipboard() { connect(m_copyToClip, &QPushButton::clicked, this, &TMain::Copy_to_ClipClick); }

void TMain::Copy_to_ClipClick() {
  const std::vector<PaintedLabel> labels = VisibleCommentLabels(m_state.Labels, m_state.Slots, m_canvas);
  tonplot::Draw_Box(m_state, m_canvas, m_smoothedCurves, &labels);
  QGuiApplication::clipboard()->setImage(CanvasToImage(m_canvas));
  Draw_Box();
}

}  // namespace tonplot
