#include "render/render_session.h"

#include <variant>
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

bool Refused(const FieldResult& result, std::string& message) {
  if (result.accepted) return false;
  message = result.message;
  return true;
}

}  // namespace

RenderSession::RenderSession() {
  for (int n = 0; n < SlotCount; ++n) {
    labels_[static_cast<std::size_t>(n)].x = CommentLabelLeft - DiagramImageLeft;
    labels_[static_cast<std::size_t>(n)].y = CommentLabelTop + CommentLabelSpacing * n - DiagramImageTop;
  }
}

bool RenderSession::Apply(const RenderAction& action, std::string& message) {
  return std::visit([&](const auto& a) { return Apply(a, message); }, action);
}

bool RenderSession::Apply(const LoadAction& a, std::string& message) {
  // The recent-file list belongs to the window: the renderer records nothing in Kurvex.ini.
  const LoadOutcome outcome = LoadResponse(state_, a.slot, a.path, [](const std::string&) {});
  if (outcome.status != LoadStatus::Loaded) {
    message = outcome.message;
    return false;
  }
  SessionLabel& label = LabelOf(a.slot);
  label.caption = FileNameOf(a.path);
  label.visible = true;
  if (SlotOf(a.slot).Kind == KindZma)
    state_.Switches.ZLabelOn = 1;
  else
    state_.Switches.DbLabelOn = 1;
  return true;
}

bool RenderSession::Apply(const CalcAction& a, std::string& message) {
  CalcPanelsLit lit{};
  lit[static_cast<std::size_t>(a.first)] = true;
  lit[static_cast<std::size_t>(4 + a.op)] = true;
  lit[static_cast<std::size_t>(8 + a.second)] = true;
  const CalcOutcome outcome = RunCalculator(state_, lit);
  if (!outcome.ok) {
    message = outcome.message;
    return false;
  }
  SessionLabel& label = LabelOf(ResultSlot);
  label.caption = ResultLabelText(LabelOf(a.first).caption, LabelOf(a.second).caption, a.op);
  label.visible = true;
  state_.Switches.DbLabelOn = 1;
  return true;
}

bool RenderSession::Apply(const SmoothAction& a, std::string&) {
  SlotOf(a.slot).SmoothingIndex = a.index;
  return true;
}

bool RenderSession::Apply(const OffsetAction& a, std::string& message) {
  return !Refused(ApplySlotOffset(SlotOf(a.slot), a.text), message);
}

bool RenderSession::Apply(const LimitsAction& a, std::string& message) {
  ResponseSlot& slot = SlotOf(a.slot);
  if (Refused(ApplySlotFmin(slot, a.fmin, a.fmax), message)) return false;
  return !Refused(ApplySlotFmax(slot, a.fmax, a.fmin), message);
}

bool RenderSession::Apply(const ViewAction& a, std::string& message) {
  // A user raising the range past its old top types the new maximum first, so the minimum's check passes.
  const bool maxFirst = ReadNumber(a.fmin) >= state_.ViewFreqMax;
  if (maxFirst && Refused(ApplyRangeField(state_, RangeField::FreqMax, a.fmax), message)) return false;
  if (Refused(ApplyRangeField(state_, RangeField::FreqMin, a.fmin), message)) return false;
  return maxFirst || !Refused(ApplyRangeField(state_, RangeField::FreqMax, a.fmax), message);
}

bool RenderSession::Apply(const RangeFieldAction& a, std::string& message) {
  return !Refused(ApplyRangeField(state_, a.field, a.text), message);
}

bool RenderSession::Apply(const SwitchAction& a, std::string&) {
  // A scale switch keeps its state while its label switch is off, as the dialog's disabled box does.
  state_.Switches[a.index] = a.on ? 1 : 0;
  return true;
}

bool RenderSession::Apply(const PhaseAction& a, std::string&) {
  state_.Switches.PhasePixels = a.pixels ? 1 : 0;
  return true;
}

bool RenderSession::Apply(const DiagramColorAction& a, std::string&) {
  state_.Colors.*a.colour = a.value;
  return true;
}

bool RenderSession::Apply(const CurveColorAction& a, std::string&) {
  SlotOf(a.slot).*a.colour = a.value;
  return true;
}

bool RenderSession::Apply(const LegendAction& a, std::string&) {
  LabelOf(a.slot).caption = a.text;
  return true;
}

bool RenderSession::Apply(const LegendPosAction& a, std::string&) {
  LabelOf(a.slot).x = a.x;
  LabelOf(a.slot).y = a.y;
  return true;
}

bool RenderSession::Apply(const PaintLabelsAction&, std::string&) {
  paintLabels_ = true;
  return true;
}

bool RenderSession::Apply(const SaveAction& a, std::string& message) {
  switch (SaveResponse(SlotOf(a.slot), a.path)) {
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
    const int x = KeepLabelInside(box, {0, 0, canvas.Width(), canvas.Height()});
    painted.push_back({label.caption, state_.Slots[static_cast<std::size_t>(n)].MagColor, x, label.y});
  }
  Draw_Box(state_, canvas, &painted);
}

}  // namespace tonplot
