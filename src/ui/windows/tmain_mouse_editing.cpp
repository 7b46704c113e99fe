// Redrawing a response with the mouse: the diagram's press, move and release while editing.
#include <QMouseEvent>

#include "core/interaction/manual_editing.h"
#include "ui/widgets/event_filters.h"
#include "ui/widgets/user_dialogs.h"
#include "ui/windows/diagram_view.h"
#include "ui/windows/tmain.h"

namespace tonplot {

void TMain::ConnectMouseEditing() {
  connect(image_, &DiagramView::pressed, this,
          [this](int x, int y, Qt::MouseButton button) { Image1MouseDown(button, x, y); });
  connect(image_, &DiagramView::released, this, [this](int, int, Qt::MouseButton) { Image1MouseUp(); });
  // A message box shown during a stroke takes the button's release; the first move without the
  // button ends the stroke in its place, before the move is read out, instead of editing on.
  image_->installEventFilter(new FunctionFilter(
      [this](QObject*, QEvent* event) {
        if (event->type() == QEvent::MouseMove && state_.Pointer.PointerDown &&
            !(static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton))
          Image1MouseUp();
        return false;
      },
      this));
}

void TMain::Image1MouseDown(Qt::MouseButton button, int X, int Y) { EditPress(state_, button == Qt::LeftButton, X, Y); }

void TMain::Image1EditingStep(int X, int Y, const CursorReading& reading) {
  const EditStepResult step = EditStep(state_, X, Y, reading);
  if (step.trail) {
    DrawTrail(canvas_, *step.trail);
    image_->refresh();
  }
  if (step.message) dialogs_.ShowMessage(this, QString::fromStdString(*step.message));
}

void TMain::Image1MouseUp() {
  EditRelease(state_);
  Draw_Box();
}

}  // namespace tonplot
