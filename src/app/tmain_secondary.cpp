/*
 * Connects the window's buttons, calculator panels, comment labels and diagram image to the
 * functions that change the state, then shows the result. Clicks arrive through signals, while
 * label drags and lost button releases are caught by event filters that see an event before its
 * widget does. Strokes and label drags each run as press, move and release, and both keep their
 * progress in the shared Pointer state. The handlers mostly pass positions on to the interaction
 * functions and then update the widgets or repaint the diagram.
 */
#include <algorithm>
#include <functional>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "app/tmain.h"
#include "diagram/diagram_view.h"
#include "diagram/redraw.h"
#include "diagram/tsetup.h"
#include "interaction/comment_labels.h"
#include "interaction/label_drag.h"
#include "interaction/manual_editing.h"
#include "rangecalc/calculator.h"
#include "rangecalc/calculator_action.h"
#include "qtdraw/png_output.h"
#include "widgets/color_panel.h"
#include "widgets/user_dialogs.h"

namespace tonplot {

namespace {

// Hands the events of the objects it watches to one function; true consumes the event.
class FunctionFilter : public QObject {
 public:
  // The parent owns the filter and deletes it, so a filter made with new needs no pointer kept
  // elsewhere.
  FunctionFilter(std::function<bool(QObject*, QEvent*)> filter, QObject* parent)
      : QObject(parent), m_filter(std::move(filter)) {}
  bool eventFilter(QObject* watched, QEvent* event) override { return m_filter(watched, event); }

 private:
  std::function<bool(QObject*, QEvent*)> m_filter;
};

// Qt gives x() and y() relative to the parent widget, so two of these rectangles can be compared
// only when their widgets share a parent.
ControlRect RectOf(const QWidget* w) { return {w->x(), w->y(), w->width(), w->height()}; }

}  // namespace

void TMain::ConnectSecondaryFeatures() {
  for (QPushButton* button : m_setButtons)
    connect(button, &QPushButton::clicked, this, [this, button] { SetRD(button); });

  connect(m_image, &DiagramView::pressed, this,
          [this](int x, int y, Qt::MouseButton button) { Image1MouseDown(button, x, y); });
  connect(m_image, &DiagramView::released, this, [this](int, int, Qt::MouseButton) { Image1MouseUp(); });
  // A message box shown during a stroke takes the button's release; the first move without the
  // button ends the stroke in its place, before the move is read out, instead of editing on.
  m_image->installEventFilter(new FunctionFilter(
      [this](QObject*, QEvent* event) {
        // PointerDown still set while the left button is up means that the release never arrived.
        if (event->type() == QEvent::MouseMove && m_state.Pointer.PointerDown &&
            !(static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton))
          Image1MouseUp();
        // The move is not consumed, so the view still handles it after the stroke has ended.
        return false;
      },
      this));

  for (ColorPanel* panel : m_calcPanels)
    connect(panel, &ColorPanel::clicked, this, [this, panel] { PanelClick(panel); });
  connect(m_calcEquals, &QPushButton::clicked, this, &TMain::Button3Click);

  // Only mouse events are passed on: the labels also report their own destruction, when this
  // window is no longer whole.
  auto* labelFilter = new FunctionFilter(
      [this](QObject* watched, QEvent* event) {
        const QEvent::Type t = event->type();
        const bool mouse = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick ||
                           t == QEvent::MouseMove || t == QEvent::MouseButtonRelease;
        return mouse && CommentLabelEvent(static_cast<QLabel*>(watched), event);
      },
      this);
  // One filter serves all the labels; the watched object tells them apart.
  for (QLabel* label : m_commentLabels) label->installEventFilter(labelFilter);
  connect(m_copyToClip, &QPushButton::clicked, this, &TMain::Copy_to_ClipClick);
}

void TMain::Image1MouseDown(Qt::MouseButton button, int X, int Y) {
  EditPress(m_state, button == Qt::LeftButton, X, Y);
}

void TMain::Image1EditingStep(int X, int Y, const CursorReading& reading) {
  // A step may bring a trail, a message, both or neither. The trail is drawn first, so it is not
  // held back until the message has been dismissed.
  const EditStepResult step = EditStep(m_state, X, Y, reading);
  if (step.trail) {
    DrawTrail(m_canvas, *step.trail);
    m_image->refresh();
  }
  if (step.message) m_dialogs.ShowMessage(this, QString::fromStdString(*step.message));
}

void TMain::Image1MouseUp() {
  // The stroke is ended in the state before the repaint, which draws from that state.
  EditRelease(m_state);
  Draw_Box();
}

void TMain::PanelClick(QObject* sender) {
  // Stays -1 when the sender is none of the twelve panels, and the click is then ignored.
  int index = -1;
  for (int i = 0; i < 12; ++i)
    if (sender == static_cast<QObject*>(m_calcPanels[static_cast<std::size_t>(i)])) index = i;
  if (index < 0) return;
  CalcPanelClick(m_state.Calc.PanelLit, m_state.Calc, index);
  showCalcPanels();
}

void TMain::showCalcPanels() {
  // All twelve are set again, because the click reports no list of the panels it changed.
  for (int i = 0; i < 12; ++i) {
    ColorPanel* panel = m_calcPanels[static_cast<std::size_t>(i)];
    if (m_state.Calc.PanelLit[static_cast<std::size_t>(i)]) panel->setColor(clLime);
    else panel->setButtonFace();
  }
}

void TMain::Button3Click() { showAction(ResultSlot, CalculatorEquals(m_state)); }

bool TMain::CommentLabelEvent(QLabel* label, QEvent* event) {
  switch (event->type()) {
    // A double click is the second press of two.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto* e = static_cast<QMouseEvent*>(event);
      const QPoint p = e->position().toPoint();
      // The position is relative to the label's own corner, not to the image.
      LabelPress(m_state.Pointer, e->button() == Qt::LeftButton, p.x(), p.y());
      return true;
    }
    case QEvent::MouseMove: {
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
      // Without a new place the label stays where it is, but the move is consumed all the same.
      if (const auto place = LabelMove(m_state.Pointer, RectOf(label), RectOf(m_image), p.x(), p.y())) {
        // The distance from the array's start is the slot number. The search succeeds because the
        // filter is installed only on labels from this array.
        const std::size_t slot = static_cast<std::size_t>(
            std::find(m_commentLabels.begin(), m_commentLabels.end(), label) - m_commentLabels.begin());
        // The model stores the place relative to the image's corner: a label at 130 over an image
        // starting at 20 is stored as 110.
        m_state.Labels[slot].X = place->left - m_image->x();
        m_state.Labels[slot].Y = place->top - m_image->y();
        label->move(place->left, place->top);
      }
      return true;
    }
    case QEvent::MouseButtonRelease:
      LabelRelease(m_state.Pointer);
      return true;
    default:
      return false;
  }
}

void TMain::Copy_to_ClipClick() {
  const std::vector<PaintedLabel> labels = VisibleCommentLabels(m_state, m_canvas);
  // The labels are widgets lying over the image, so they are painted into the canvas just for the
  // copy. The namespace is spelled out because the member Draw_Box would hide the function of that
  // name.
  tonplot::Draw_Box(m_state, m_canvas, m_smoothedCurves, &labels);
  QGuiApplication::clipboard()->setImage(CanvasToImage(m_canvas));
  // Repaints without the painted labels, which would otherwise remain beneath the movable ones.
  Draw_Box();
}

}  // namespace tonplot
