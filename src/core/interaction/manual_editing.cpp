/*
 * Lets the user redraw a slot's magnitude or phase curve with the mouse. CheckEditClick picks the
 * slot and the array, EditPress starts a stroke, each EditStep interpolates from the remembered
 * position to the new one, and EditRelease ends the stroke. The start of a segment lives in
 * state.Pointer, so a step depends on the press or step before it.
 */
#include "core/interaction/manual_editing.h"

#include <algorithm>
#include <cmath>

#include "core/diagram/axis_mapping.h"
#include "core/interaction/cursor_readout.h"
#include "core/response/frequency_grid.h"

namespace tonplot {

void CheckEditClick(TonplotState& state, EditTarget target, bool checked, const std::function<void()>& uncheckOther) {
  state.EditSlot = state.SettingsSlot;
  // The flag is cleared in every slot first, so that at most one slot carries it afterwards.
  for (ResponseSlot& slot : state.Slots) (target == EditTarget::Magnitude ? slot.EditMag : slot.EditPhase) = 0;
  ResponseSlot* edit = state.EditSlot >= 0 && state.EditSlot < SlotCount
                           ? &state.Slots[static_cast<std::size_t>(state.EditSlot)]
                           : nullptr;
  bool ResponseSlot::*own = target == EditTarget::Magnitude ? &ResponseSlot::EditMag : &ResponseSlot::EditPhase;
  bool ResponseSlot::*other = target == EditTarget::Magnitude ? &ResponseSlot::EditPhase : &ResponseSlot::EditMag;
  if (checked) {
    if (edit) {
      edit->*own = 1;
      edit->*other = 0;
    }
    if (uncheckOther) uncheckOther();
    state.EditMode = true;
  } else {
    if (edit) edit->*own = 0;
    state.EditMode = false;
  }
}

bool StrictlyInsidePlot(const TonplotState& state, int X, int Y) {
  const DiagramGeometry& g = state.Geometry;
  return g.MarginLeft < X && X < g.ImageWidth - g.MarginRight && g.MarginTop < Y && Y < g.ImageHeight - g.MarginBottom;
}

void RememberPointer(TonplotState& state, int X, int Y, const CursorReading& reading) {
  PointerState& p = state.Pointer;
  p.LastPointerX = X;
  p.LastPointerY = Y;
  p.LastReading.frequency = reading.frequency;
  if (state.Switches.DbLabelOn) p.LastReading.level = reading.level;
  if (state.Switches.PhaseLabelOn) p.LastReading.phase = reading.phase;
  if (state.Switches.ZLabelOn) p.LastReading.impedance = reading.impedance;
}

bool EditPress(TonplotState& state, bool leftButton, int X, int Y) {
  if (!leftButton || !StrictlyInsidePlot(state, X, Y)) return false;
  state.Pointer.PointerDown = true;
  RememberPointer(state, X, Y, ReadCursor(state, X, Y).reading);
  return true;
}

namespace {

// Clamped while still 64 bits wide, so a frequency outside the grid lands on its first or last
// point before the narrowing cast.
int ClampedGridIndex(double f, double gridRatio) {
  const long long i = GridIndexOf(f, gridRatio);
  return static_cast<int>(std::clamp<long long>(i, 0, kGridPoints - 1));
}

}  // namespace

VisitRange EditVisitRange(double lastFrequency, double frequency, int lastX, int X, double gridRatio) {
  VisitRange v;
  // A purely vertical move covers no frequencies; step 0 makes EditStep skip the writing.
  if (X == lastX) return v;
  v.first = ClampedGridIndex(lastFrequency, gridRatio);
  v.last = ClampedGridIndex(frequency, gridRatio);
  v.step = X > lastX ? 1 : -1;
  return v;
}

namespace {

// Writes the visited points; returns the message of the first switch found off.
std::optional<std::string> WriteSegment(const TonplotState& state, ResponseSlot& slot, const VisitRange& range,
                                        const CursorReading& last, const CursorReading& now) {
  const DiagramSwitches& sw = state.Switches;
  const double logF0 = std::log10(last.frequency);
  const double span = std::log10(now.frequency) - logF0;
  // Both ends are visited in either direction: first 120, last 117 and step -1 write 120, 119, 118
  // and 117.
  for (int i = range.first; range.step > 0 ? i <= range.last : i >= range.last; i += range.step) {
    const auto at = static_cast<std::size_t>(i);
    // Share of the way in log frequency: from 100 Hz to 1000 Hz, a grid point near 316 Hz gets
    // about 0.5. A zero span would divide by zero, so t stays 0 and the last reading is used.
    const double t = span != 0.0 ? (std::log10(slot.Freqs[at]) - logF0) / span : 0.0;
    if (slot.Kind == kKindFrd && slot.EditMag) {
      // The switches do not change during the loop, so a missing one stops it before this value is
      // written.
      if (!sw.DbLabelOn) return kMsgCheckDbLabel;
      // The offset is left out of the stored value: a reading of 80 dB on a slot with OffsetDb 5
      // stores 75.
      slot.Magnitudes[at] = last.level + (now.level - last.level) * t - slot.OffsetDb;
    }
    if (slot.Kind == kKindZma && slot.EditMag) {
      if (!sw.ZLabelOn) return kMsgCheckOhmLabel;
      slot.Magnitudes[at] = last.impedance + (now.impedance - last.impedance) * t - slot.OffsetDb;
    }
    if (slot.EditPhase) {
      if (!sw.PhaseLabelOn) return kMsgCheckDegLabel;
      slot.Phases[at] = last.phase + (now.phase - last.phase) * t;
    }
  }
  return std::nullopt;
}

}  // namespace

EditStepResult EditStep(TonplotState& state, int X, int Y, const CursorReading& reading) {
  EditStepResult result;
  PointerState& p = state.Pointer;
  if (!p.PointerDown || !InsidePlot(state, X, Y)) return result;
  if (state.EditMode) {
    // Set before the slot is checked, so the trail is returned even when nothing can be written.
    result.trail = TrailSegment{p.LastPointerX, p.LastPointerY, X, Y};
    const VisitRange range =
        EditVisitRange(p.LastReading.frequency, reading.frequency, p.LastPointerX, X, state.GridRatio);
    const bool hasTarget = state.EditSlot >= 0 && state.EditSlot < SlotCount;
    if (range.step != 0 && hasTarget) {
      ResponseSlot& slot = state.Slots[static_cast<std::size_t>(state.EditSlot)];
      if (HoldsResponse(slot)) result.message = WriteSegment(state, slot, range, p.LastReading, reading);
    }
  }
  // Remembered even when nothing was written, so the next segment starts here and does not bridge
  // the skipped part.
  RememberPointer(state, X, Y, reading);
  return result;
}

void DrawTrail(DiagramCanvas& canvas, const TrailSegment& segment) {
  canvas.Pen.Color = clRed;
  canvas.Pen.Style = PenStyle::Solid;
  canvas.MoveTo(segment.x0, segment.y0);
  canvas.LineTo(segment.x1, segment.y1);
}

void EditRelease(TonplotState& state) { state.Pointer.PointerDown = false; }

}  // namespace tonplot
