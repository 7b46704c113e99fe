/*
 * Replays parsed actions on the state of a main window and draws the result. The Apply that takes
 * a RenderAction passes it to the overload for its type, which changes state_ directly or through
 * the functions in core, and returns false when the action is refused. Order matters: each action
 * works on what the earlier ones left, so a phase option needs its slot filled first and a save
 * writes the slot as it stands. Import notes gather in warnings_, while paintLabels_ waits for
 * Draw.
 */
#include "programs/tonplot-render/render_session.h"

#include <variant>
#include <vector>

#include "core/diagram/redraw.h"
#include "core/interaction/calculator_action.h"
#include "core/interaction/comment_labels.h"
#include "core/interaction/slot_actions.h"
#include "core/rangecalc/range_fields.h"
#include "core/response/number_text.h"
#include "core/response/response_reader.h"
#include "core/response/response_writer.h"
#include "core/response/slot_phase.h"

namespace tonplot {

namespace {

// True means refused, the reverse of `accepted`. On acceptance `message` is left as it was.
bool Refused(const FieldResult& result, std::string& message) {
  if (result.accepted) return false;
  message = result.message;
  return true;
}

// A phase option on a slot that holds nothing.
bool NoResponse(int index, const char* option, std::string& message) {
  // The result is false in every case, so an Apply can return this call directly.
  message = std::string(option) + " " + SlotName(index) + ": the slot holds no response";
  return false;
}

}  // namespace

bool RenderSession::Apply(const RenderAction& action, std::string& message) {
  // Each alternative of the variant needs its own Apply overload. One without it would convert
  // back to a RenderAction, pick this same function and recurse without end.
  return std::visit([&](const auto& a) { return Apply(a, message); }, action);
}

bool RenderSession::Apply(const LoadAction& a, std::string& message) {
  // The recent-file list belongs to the window: the renderer records nothing in Kurvex.ini.
  const ActionShown shown = a.import ? ImportSlot(state_, a.slot, a.path) : LoadSlot(state_, a.slot, a.path);
  // Set on success as well, so the return value and not the text tells whether the load worked.
  message = shown.message;
  // An import's note is its refusal's reason when the load failed, else a warning for later.
  if (!shown.warning.empty()) {
    std::string& to = shown.ok ? warnings_ : message;
    // Notes are joined by line breaks with none at the start: two imports that note "A" and "B"
    // leave "A\nB".
    to += (to.empty() ? "" : "\n") + shown.warning;
  }
  return shown.ok;
}

bool RenderSession::Apply(const CalcAction& a, std::string& message) {
  CalculatorSelection& sel = state_.Calc;
  // Clears what an earlier --calc lit. The panel has three groups of four, starting at 0, 4 and 8,
  // so "f1 - f2" lights 0, 5 and 9.
  sel.PanelLit = {};
  sel.PanelLit[static_cast<std::size_t>(a.first)] = true;
  sel.PanelLit[static_cast<std::size_t>(4 + a.op)] = true;
  sel.PanelLit[static_cast<std::size_t>(8 + a.second)] = true;
  const ActionShown shown = CalculatorEquals(state_);
  message = shown.message;
  return shown.ok;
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
  // Each call takes its own field's text first and the other new limit second, so a limit is
  // checked against its new partner and not the one from before.
  if (Refused(ApplySlotFmin(slot, a.fmin, a.fmax), message)) return false;
  return !Refused(ApplySlotFmax(slot, a.fmax, a.fmin), message);
}

bool RenderSession::Apply(const ViewAction& a, std::string& message) {
  // A user raising the range past its old top types the new maximum first, so the minimum's check passes.
  const bool maxFirst = ReadNumber(a.fmin) >= state_.ViewFreqMax;
  // With a maximum of 2000, "5000:20000" sets the maximum first, while "100:1000" starts with the
  // minimum.
  if (maxFirst && Refused(ApplyRangeField(state_, RangeField::FreqMax, a.fmax), message)) return false;
  if (Refused(ApplyRangeField(state_, RangeField::FreqMin, a.fmin), message)) return false;
  // When the maximum went first it is already in place, and the short circuit keeps it from being
  // applied again.
  return maxFirst || !Refused(ApplyRangeField(state_, RangeField::FreqMax, a.fmax), message);
}

bool RenderSession::Apply(const RangeFieldAction& a, std::string& message) {
  return !Refused(ApplyRangeField(state_, a.field, a.text), message);
}

bool RenderSession::Apply(const SwitchAction& a, std::string&) {
  // A scale switch keeps its state while its label switch is off, as the dialog's disabled box does.
  state_.Switches[a.index] = a.on;
  return true;
}

bool RenderSession::Apply(const PhaseAction& a, std::string&) {
  state_.Switches.PhasePixels = a.pixels;
  return true;
}

bool RenderSession::Apply(const DiagramColorAction& a, std::string&) {
  // The member was chosen during parsing, so one assignment serves every diagram colour.
  state_.Colors.*a.colour = a.value;
  return true;
}

bool RenderSession::Apply(const CurveColorAction& a, std::string&) {
  SlotOf(a.slot).*a.colour = a.value;
  return true;
}

bool RenderSession::Apply(const LegendAction& a, std::string&) {
  LabelOf(a.slot).Caption = a.text;
  return true;
}

bool RenderSession::Apply(const LegendPosAction& a, std::string&) {
  LabelOf(a.slot).X = a.x;
  LabelOf(a.slot).Y = a.y;
  return true;
}

bool RenderSession::Apply(const PaintLabelsAction&, std::string&) {
  // Only sets a flag that Draw reads, so the option's place among the others makes no difference.
  paintLabels_ = true;
  return true;
}

bool RenderSession::Apply(const SaveAction& a, std::string& message) {
  message = SaveStatusMessage(SaveResponse(SlotOf(a.slot), a.path), a.path);
  // An empty status text stands for a successful save.
  return message.empty();
}

bool RenderSession::Apply(const MinPhaseAction& a, std::string& message) {
  // Tested first so that an empty slot gets its own message and not the one about the level below.
  if (!SlotOf(a.slot).Loaded) return NoResponse(a.slot, "--min-phase", message);
  if (SetMinimumPhase(SlotOf(a.slot))) return true;
  message = "--min-phase " + SlotName(a.slot) + ": the level is not finite everywhere";
  return false;
}

bool RenderSession::Apply(const DelayAction& a, std::string& message) {
  if (!SlotOf(a.slot).Loaded) return NoResponse(a.slot, "--delay", message);
  DelayPhase(SlotOf(a.slot), a.milliseconds);
  return true;
}

bool RenderSession::Apply(const InvertAction& a, std::string& message) {
  if (!SlotOf(a.slot).Loaded) return NoResponse(a.slot, "--invert", message);
  InvertPhase(SlotOf(a.slot));
  return true;
}

void RenderSession::Draw(DiagramCanvas& canvas) {
  if (!paintLabels_) {
    Draw_Box(state_, canvas);
    return;
  }
  // Worked out at drawing time, so captions and positions set after --paint-labels still count.
  // The list is a local because Draw_Box is handed its address and needs it for the length of the
  // call.
  const std::vector<PaintedLabel> painted = VisibleCommentLabels(state_.Labels, state_.Slots, canvas);
  Draw_Box(state_, canvas, &painted);
}

}  // namespace tonplot
