/*
 * Applies parsed actions to one diagram state and draws the result. Apply changes state_, the
 * comment labels or the paint flag at once, so each action sees the effects of those before it,
 * and a save writes the slot as it stands at that moment. Draw reads what has accumulated and
 * changes none of it. A false result carries the text to report in message.
 */
#include "render/render_session.h"

#include <vector>

#include "app/main_layout.h"
#include "diagram/redraw.h"
#include "interaction/label_drag.h"
#include "rangecalc/calculator.h"
#include "rangecalc/range_fields.h"
#include "response/number_text.h"
#include "response/response_loader.h"
#include "response/response_reader.h"
#include "settingswindow/response_writer.h"

namespace tonplot {

namespace {

// True means refused, the reverse of Apply's result, so callers negate it. message is written only
// on refusal.
bool Refused(const FieldResult& result, std::string& message) {
  if (result.accepted) return false;
  message = result.message;
  return true;
}

}  // namespace

RenderSession::RenderSession() {
  for (int n = 0; n < SlotCount; ++n) {
    // Label constants are in window coordinates; subtracting the image's origin makes them
    // relative to the picture. Each slot starts one spacing lower than the one before.
    labels_[static_cast<std::size_t>(n)].x = CommentLabelLeft - DiagramImageLeft;
    labels_[static_cast<std::size_t>(n)].y = CommentLabelTop + CommentLabelSpacing * n - DiagramImageTop;
  }
}

bool RenderSession::Apply(const RenderAction& a, std::string& message) {
  using K = RenderAction::Kind;
  // Null for actions without a slot, such as View. Smooth, Offset and Save dereference it
  // unchecked, relying on the parser to have refused invalid slots.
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
      state_.Switches[a.number] = static_cast<std::uint8_t>(a.number2);
      return true;
    case K::Phase:
      state_.Switches.PhasePixels = static_cast<std::uint8_t>(a.number2);
      return true;
    case K::Color:
      SetColor(a);
      return true;
    case K::Legend:
      // Sets the text without making the label visible; only a successful load or calculation does
      // that. Load also replaces the caption, so a legend must follow the load of its slot.
      labels_[static_cast<std::size_t>(a.slot)].caption = a.text;
      return true;
    case K::LegendPos:
      labels_[static_cast<std::size_t>(a.slot)].x = a.number;
      labels_[static_cast<std::size_t>(a.slot)].y = a.number2;
      return true;
    case K::PaintLabels:
      // Read only by Draw, so the place of this action among the others makes no difference.
      paintLabels_ = true;
      return true;
    case K::Save:
      switch (SaveResponse(*slot, a.text)) {
        case SaveStatus::Saved:
          return true;
        case SaveStatus::CannotOpen:
          message = MsgCannotOpenFile;
          return false;
        case SaveStatus::WriteFailed:
          message = MsgCannotWriteFile;
          return false;
      }
      return true;
  }
  return true;
}

bool RenderSession::Load(const RenderAction& a, std::string& message) {
  const LoadOutcome outcome = LoadResponse(state_, a.slot, a.text);
  if (outcome.status != LoadStatus::Loaded) {
    message = outcome.message;
    return false;
  }
  // Reached only after a successful load, so a refused file leaves the label and the switches
  // below as they were.
  SessionLabel& label = labels_[static_cast<std::size_t>(a.slot)];
  label.caption = FileNameOf(a.text);
  label.visible = true;
  if (state_.Slots[static_cast<std::size_t>(a.slot)].Kind == KindZma)
    state_.Switches.ZLabelOn = 1;
  else
    state_.Switches.DbLabelOn = 1;
  return true;
}

bool RenderSession::Calc(const RenderAction& a, std::string& message) {
  // Twelve panels in three groups of four: first operand at 0, operator at 4, second operand at 8.
  // For f1 / f3 the lit ones are 0, 6 and 10.
  CalcPanelsLit lit{};
  lit[static_cast<std::size_t>(a.slot)] = true;
  lit[static_cast<std::size_t>(4 + a.number)] = true;
  lit[static_cast<std::size_t>(8 + a.number2)] = true;
  const CalcOutcome outcome = RunCalculator(state_, lit);
  if (!outcome.ok) {
    message = outcome.message;
    return false;
  }
  SessionLabel& label = labels_[ResultSlot];
  // Built from the operands' captions as they are now, so a legend changed afterwards does not
  // alter the result's name.
  label.caption = ResultLabelText(labels_[static_cast<std::size_t>(a.slot)].caption,
                                  labels_[static_cast<std::size_t>(a.number2)].caption, a.number);
  label.visible = true;
  state_.Switches.DbLabelOn = 1;
  return true;
}

bool RenderSession::Limits(const RenderAction& a, std::string& message) {
  ResponseSlot& slot = state_.Slots[static_cast<std::size_t>(a.slot)];
  // Each call also gets the other limit's new text, so the pair is checked as requested and not
  // against the old partner.
  if (Refused(ApplySlotFmin(slot, a.text, a.text2), message)) return false;
  return !Refused(ApplySlotFmax(slot, a.text2, a.text), message);
}

bool RenderSession::View(const RenderAction& a, std::string& message) {
  // A user raising the range past its old top types the new maximum first, so the minimum's check passes.
  const bool maxFirst = ReadNumber(a.text) >= state_.ViewFreqMax;
  // With a current maximum of 20000, a request for 30000:40000 sets 40000 first. A request for
  // 10:15 sets 10 first, so the new minimum is in place when 15 is checked.
  if (maxFirst && Refused(ApplyRangeField(state_, RangeField::FreqMax, a.text2), message)) return false;
  if (Refused(ApplyRangeField(state_, RangeField::FreqMin, a.text), message)) return false;
  return maxFirst || !Refused(ApplyRangeField(state_, RangeField::FreqMax, a.text2), message);
}

void RenderSession::SetColor(const RenderAction& a) {
  DiagramColors& c = state_.Colors;
  // A slot index means a curve colour; the parser lets only mag and phase through, so anything but
  // mag is the phase.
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
  std::vector<PaintedLabel> painted;
  for (int n = 0; n < SlotCount; ++n) {
    const SessionLabel& label = labels_[static_cast<std::size_t>(n)];
    if (!label.visible) continue;
    // Where the window would show the label: a caption reaching the right border is pulled inside.
    const ControlRect box{label.x, label.y, canvas.TextWidth(label.caption), canvas.TextHeight(label.caption)};
    // Only the local x is adjusted; the stored label position stays as set.
    const int x = KeepLabelInside(box, {0, 0, canvas.Width(), canvas.Height()});
    painted.push_back({label.caption, state_.Slots[static_cast<std::size_t>(n)].MagColor, x, label.y});
  }
  Draw_Box(state_, canvas, &painted);
}

}  // namespace tonplot
