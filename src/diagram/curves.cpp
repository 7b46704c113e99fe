#include "diagram/curves.h"

#include "diagram/axis_mapping.h"
#include "response/frequency_grid.h"
#include "response/smoothing.h"

namespace tonplot {

namespace {

enum class CurveKind { Magnitude, Impedance, Phase };

double CurveY(const TonplotState& state, const ResponseSlot& slot, const SmoothingWindow& window,
              CurveKind kind, int k) {
  switch (kind) {
    case CurveKind::Magnitude:
      return DbToYCurve(state, SmoothedValue(slot, window, k) + slot.OffsetDb);
    case CurveKind::Impedance:
      return OhmToYCurve(state, SmoothedValue(slot, window, k));
    case CurveKind::Phase:
      break;
  }
  return DegToY(state, SmoothedPhase(slot, window, k));
}

// Walks the grid within the slot's limits; a point outside the plot breaks the line, and the
// first point of every run only places the pen.
void DrawCurve(const TonplotState& state, DiagramCanvas& canvas, const ResponseSlot& slot, CurveKind kind) {
  const bool phasePixels = kind == CurveKind::Phase && state.Switches.PhasePixels;
  canvas.Pen.Color = kind == CurveKind::Phase ? slot.PhaseColor : slot.MagColor;
  canvas.Pen.Style = kind == CurveKind::Phase ? PenStyle::Dot : PenStyle::Solid;
  const FrequencyScale scale = MakeFrequencyScale(state);
  const SmoothingWindow window = MakeSmoothingWindow(slot);
  bool penDown = false;
  for (int k = 0; k < GridPointCount; ++k) {
    const double f = slot.Freqs[k];
    if (!(slot.Fmin <= f && f <= slot.Fmax)) continue;
    const double y = CurveY(state, slot, window, kind, k);
    const int px = ToPixel(FrequencyToX(scale, f));
    const int py = ToPixel(y);
    if (!InsidePlot(state, px, py)) {
      penDown = false;
    } else if (penDown) {
      if (phasePixels)
        canvas.SetPixel(px, py, slot.PhaseColor);
      else
        canvas.LineTo(px, py);
    } else {
      canvas.MoveTo(px, py);
      penDown = true;
    }
  }
}

}  // namespace

void DrawSlotCurves(const TonplotState& state, DiagramCanvas& canvas, int slotIndex) {
  const ResponseSlot& slot = state.Slots[static_cast<std::size_t>(slotIndex)];
  if (!HoldsResponse(slot)) return;
  const DiagramSwitches& sw = state.Switches;
  if (slot.Kind == KindFrd) {
    if (!slot.MagHidden && sw.DbLabelOn) DrawCurve(state, canvas, slot, CurveKind::Magnitude);
  } else if (slot.Kind == KindZma) {
    if (!slot.MagHidden && sw.ZLabelOn) DrawCurve(state, canvas, slot, CurveKind::Impedance);
  } else {
    return;
  }
  if (!slot.PhaseHidden && sw.PhaseLabelOn) DrawCurve(state, canvas, slot, CurveKind::Phase);
}

void DrawCurves(const TonplotState& state, DiagramCanvas& canvas) {
  for (int s = 0; s < SlotCount; ++s) DrawSlotCurves(state, canvas, s);
}

}  // namespace tonplot
