/*
 * Draws the magnitude or impedance curve and the phase curve of the response slots. DrawSlotCurves
 * decides from the slot and the label switches what is shown, prepares one smoothing window and
 * fetches the pixel columns; DrawCurve then walks the grid and takes each height from CurveY. The
 * column table keeps the frequency scale from its construction, so it must not outlive a change of
 * view range or margins.
 */
#include "diagram/curves.h"

#include <algorithm>
#include <vector>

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
      // The offset is added after smoothing and applies to magnitudes only; impedances are drawn
      // without it.
      return DbToYCurve(state, SmoothedValue(slot, window, k) + slot.OffsetDb);
    case CurveKind::Impedance:
      return OhmToYCurve(state, SmoothedValue(slot, window, k));
    case CurveKind::Phase:
      break;
  }
  return DegToY(state, SmoothedPhase(slot, window, k));
}

// The pixel column of every grid point, worked out once per redraw: the slots share one grid,
// and a slot whose frequencies differ gets a table of its own.
class XPixelTable {
 public:
  explicit XPixelTable(const TonplotState& state) : scale_(MakeFrequencyScale(state)) {}

  // Needs at least GridPoints frequencies. The returned reference points at the one shared buffer,
  // so a later call with other frequencies overwrites what an earlier caller still holds.
  const std::vector<int>& For(const std::vector<double>& freqs) {
    // The empty test comes first because source_ has no elements to compare before the first fill.
    if (pixels_.empty() || !std::equal(freqs.begin(), freqs.begin() + GridPoints, source_.begin())) {
      source_.assign(freqs.begin(), freqs.begin() + GridPoints);
      pixels_.resize(GridPoints);
      for (std::size_t k = 0; k < pixels_.size(); ++k) pixels_[k] = ToPixel(FrequencyToX(scale_, source_[k]));
    }
    return pixels_;
  }

 private:
  FrequencyScale scale_;
  std::vector<double> source_;
  std::vector<int> pixels_;
};

// Walks the grid within the slot's limits; a point outside the plot breaks the line, and the
// first point of every run only places the pen.
void DrawCurve(const TonplotState& state, DiagramCanvas& canvas, const ResponseSlot& slot,
               const SmoothingWindow& window, const std::vector<int>& xPixels, CurveKind kind) {
  const bool phasePixels = kind == CurveKind::Phase && state.Switches.PhasePixels;
  canvas.Pen.Color = kind == CurveKind::Phase ? slot.PhaseColor : slot.MagColor;
  canvas.Pen.Style = kind == CurveKind::Phase ? PenStyle::Dot : PenStyle::Solid;
  bool penDown = false;
  for (int k = 0; k < GridPointCount; ++k) {
    const auto at = static_cast<std::size_t>(k);
    const double f = slot.Freqs[at];
    // Written as a negated range test so that a NaN frequency is skipped too. Skipping leaves the
    // pen state unchanged.
    if (!(slot.Fmin <= f && f <= slot.Fmax)) continue;
    const double y = CurveY(state, slot, window, kind, k);
    const int px = xPixels[at];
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

void DrawSlotCurves(const TonplotState& state, DiagramCanvas& canvas, int slotIndex, XPixelTable& xTable) {
  const ResponseSlot& slot = state.Slots[static_cast<std::size_t>(slotIndex)];
  if (!HoldsResponse(slot)) return;
  if (slot.Kind != KindFrd && slot.Kind != KindZma) return;
  const DiagramSwitches& sw = state.Switches;
  // The label switches also govern the curves: with DbLabelOn off, no FRD magnitude is drawn, and
  // ZLabelOn does the same for ZMA.
  const bool magnitude = !slot.MagHidden && (slot.Kind == KindFrd ? sw.DbLabelOn : sw.ZLabelOn);
  const bool phase = !slot.PhaseHidden && sw.PhaseLabelOn;
  if (!magnitude && !phase) return;
  // Built only once something is to be drawn, and shared by both curves because it depends on the
  // slot alone.
  const SmoothingWindow window = MakeSmoothingWindow(slot);
  const std::vector<int>& xPixels = xTable.For(slot.Freqs);
  if (magnitude)
    DrawCurve(state, canvas, slot, window, xPixels, slot.Kind == KindFrd ? CurveKind::Magnitude : CurveKind::Impedance);
  if (phase) DrawCurve(state, canvas, slot, window, xPixels, CurveKind::Phase);
}

}  // namespace

void DrawSlotCurves(const TonplotState& state, DiagramCanvas& canvas, int slotIndex) {
  XPixelTable xTable(state);
  DrawSlotCurves(state, canvas, slotIndex, xTable);
}

void DrawCurves(const TonplotState& state, DiagramCanvas& canvas) {
  // One table serves the whole pass, so slots with identical frequencies reuse the columns instead
  // of taking the logarithms again.
  XPixelTable xTable(state);
  for (int s = 0; s < SlotCount; ++s) DrawSlotCurves(state, canvas, s, xTable);
}

}  // namespace tonplot
