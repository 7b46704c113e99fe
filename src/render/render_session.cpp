#include "render/render_session.h"

#include <vector>

#include "interaction/comment_labels.h"
#include "diagram/redraw.h"
#include "rangecalc/calculator_action.h"
#include "rangecalc/range_fields.h"
#include "response/number_text.h"
#include "response/slot_actions.h"
#include "response/response_reader.h"
#include "settingswindow/response_writer.h"

namespace tonplot {

namespace {

bool Refused(const FieldResult& result, std::string& message) {
  if (result.accepted) return false;
  message = result.message;
  return true;
}

}  // namespace

bool RenderSession::Apply(const RenderAction& a, std::string& message) {
  using K = RenderAction::Kind;
  ResponseSlot* slot = a.slot >= 0 && a.slot < SlotCount ? &state_.Slots[static_cast<std::size_t>(a.slot)] : nullptr;
  switch (a.kind) {
    case K::Load:
      return Load(a, message);
    case K::Calc:
      return Calc(a, message);
    case K::Smooth:
      slot->SmoothingIndex = a.number;
      return true;
    case K::Offset:
      return !Refused(ApplySlotOffset(*slot, a.text), message);
    case K::Limits:
      return Limits(a, message);
    case K::View:
      return View(a, message);
    case K::DbRange:
      return !Refused(ApplyRangeField(state_, RangeField::DbRange, a.text), message);
    case K::ZMax:
      return !Refused(ApplyRangeField(state_, RangeField::ZMax, a.text), message);
    case K::Switch:
      // A scale switch keeps its state while its label switch is off, as the dialog's disabled box does.
      state_.Switches[a.number] = a.number2 == 1;
      return true;
    case K::Phase:
      state_.Switches.PhasePixels = a.number2 == 1;
      return true;
    case K::Color:
      SetColor(a);
      return true;
    case K::Legend:
      state_.Labels[static_cast<std::size_t>(a.slot)].Caption = a.text;
      return true;
    case K::LegendPos:
      state_.Labels[static_cast<std::size_t>(a.slot)].X = a.number;
      state_.Labels[static_cast<std::size_t>(a.slot)].Y = a.number2;
      return true;
    case K::PaintLabels:
      paintLabels_ = true;
      return true;
    case K::Save:
      message = SaveStatusMessage(SaveResponse(*slot, a.text));
      return message.empty();
  }
  return true;
}

bool RenderSession::Load(const RenderAction& a, std::string& message) {
  const ActionShown shown = LoadSlot(state_, a.slot, a.text);
  message = shown.message;
  return shown.ok;
}

bool RenderSession::Calc(const RenderAction& a, std::string& message) {
  CalculatorSelection& sel = state_.Calc;
  sel.PanelLit = {};
  sel.PanelLit[static_cast<std::size_t>(a.slot)] = true;
  sel.PanelLit[static_cast<std::size_t>(4 + a.number)] = true;
  sel.PanelLit[static_cast<std::size_t>(8 + a.number2)] = true;
  const ActionShown shown = CalculatorEquals(state_);
  message = shown.message;
  return shown.ok;
}

bool RenderSession::Limits(const RenderAction& a, std::string& message) {
  ResponseSlot& slot = state_.Slots[static_cast<std::size_t>(a.slot)];
  if (Refused(ApplySlotFmin(slot, a.text, a.text2), message)) return false;
  return !Refused(ApplySlotFmax(slot, a.text2, a.text), message);
}

bool RenderSession::View(const RenderAction& a, std::string& message) {
  // A user raising the range past its old top types the new maximum first, so the minimum's check passes.
  const bool maxFirst = ReadNumber(a.text) >= state_.ViewFreqMax;
  if (maxFirst && Refused(ApplyRangeField(state_, RangeField::FreqMax, a.text2), message)) return false;
  if (Refused(ApplyRangeField(state_, RangeField::FreqMin, a.text), message)) return false;
  return maxFirst || !Refused(ApplyRangeField(state_, RangeField::FreqMax, a.text2), message);
}

void RenderSession::SetColor(const RenderAction& a) {
  DiagramColors& c = state_.Colors;
  if (a.slot >= 0) {
    ResponseSlot& slot = state_.Slots[static_cast<std::size_t>(a.slot)];
    (a.text == "mag" ? slot.MagColor : slot.PhaseColor) = a.color;
    return;
  }
  if (a.text == "background") c.BackgroundColor = a.color;
  if (a.text == "dbgrid") c.DbGridColor = a.color;
  if (a.text == "text") c.TextLabelColor = a.color;
  if (a.text == "deggrid") c.DegGridColor = a.color;
  if (a.text == "ohmgrid") c.OhmGridColor = a.color;
}

void RenderSession::Draw(DiagramCanvas& canvas) {
  if (!paintLabels_) {
    Draw_Box(state_, canvas);
    return;
  }
  const std::vector<PaintedLabel> painted = VisibleCommentLabels(state_, canvas);
  Draw_Box(state_, canvas, &painted);
}

}  // namespace tonplot
