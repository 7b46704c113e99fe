// Redrawing a response with the mouse: the diagram's press, move and release while editing.
#include <QMouseEvent>

#include "app/tmain.h"
#include "diagram/diagram_view.h"
#include "interaction/manual_editing.h"
#include "widgets/event_filters.h"
#include "widgets/user_dialogs.h"

namespace tonplot {

void TMain::ConnectMouseEditing() {
  connect(m_image, &DiagramView::pressed, this,
          [this](int x, int y, Qt::MouseButton button) { Image1MouseDown(button, x, y); });
  connect(m_image, &DiagramView::released, this, [this](int, int, Qt::MouseButton) { Image1MouseUp(); });
  // A message box shown during a stroke takes the button's release; the first move without the
  // button ends the stroke in its place, before the move is read out, instead of editing on.
  m_image->installEventFilter(new FunctionFilter(
      [this](QObject*, QEvent* event) {
        if (event->type() == QEvent::MouseMove && m_state.Pointer.PointerDown &&
            !(static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton))
          Image1MouseUp();
        return false;
      },
      this));
}

void TMain::Image1MouseDown(Qt::MouseButton button, int X, int Y) {
  EditPress(m_state, button == Qt::LeftButton, X, Y);
}

void TMain::Image1EditingStep(int X, int Y, const CursorReading& reading) {
  const EditStepResult step = EditStep(m_state, X, Y, reading);
  if (step.trail) {
    DrawTrail(m_canvas, *step.trail);
    m_image->refresh();
  }
  if (step.message) m_dialogs.ShowMessage(this, QString::fromStdString(*step.message));
}

void TMain::Image1MouseUp() {
  EditRelease(m_state);
  Draw_Box();
}

}  // namespace tonplot
