#include "core/diagram/curves.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/diagram/axis_mapping.h"
#include "core/diagram/smoothed_curves.h"
#include "core/response/frequency_grid.h"
#include "core/response/smoothing.h"

namespace tonplot {

namespace {

// The curve's values before the row mapping, read with the slot's arrays held in locals (the
// raster writes between points could otherwise alias them). `smoothed` holds the smoothed
// values, or is null without smoothing.
template <CurveKind kind>
class CurveValues {
 public:
  CurveValues(const ResponseSlot& slot, const double* smoothed)
      : smoothed_(smoothed),
        values_(kind == CurveKind::Phase ? slot.Phases.data() : slot.Magnitudes.data()),
        offset_(slot.OffsetDb) {}

  double operator()(int k) const {
    if constexpr (kind == CurveKind::Phase) {
      if (smoothed_ != nullptr) return smoothed_[k];
      // Without smoothing the phase is the point's own, brought into -180 ... 180.
      const double p = values_[k];
      return p >= -180.0 && p <= 180.0 ? p : WrapPhase(p);
    } else {
      const double v = smoothed_ != nullptr ? smoothed_[k] : values_[k];
      if constexpr (kind == CurveKind::Magnitude) return v + offset_;
      else return v;
    }
  }

 private:
  const double* smoothed_;
  const double* values_;
  double offset_;
};

// The pixel column of every grid point, worked out once per redraw: the slots share one grid,
// and a slot whose frequencies differ gets a table of its own.
class XPixelTable {
 public:
  explicit XPixelTable(const PlotState& state) : scale_(MakeFrequencyScale(state)) {}

  const std::vector<int>& For(const std::vector<double>& freqs) {
    // The pixels follow from the frequencies' bits, so equal bits are the test (not equal values:
    // -0.0 and NaN), and comparing bytes is much quicker than comparing doubles.
    const std::size_t bytes = static_cast<std::size_t>(kGridPoints) * sizeof(double);
    if (pixels_.empty() ||
        std::memcmp(freqs.data(), source_.data(), bytes) != 0) {  // NOLINT(bugprone-suspicious-memory-comparison)
      source_.assign(freqs.begin(), freqs.begin() + kGridPoints);
      pixels_.resize(kGridPoints);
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
template <CurveKind kind>
void DrawCurve(const PlotState& state, DiagramCanvas& canvas, const ResponseSlot& slot, const double* smoothed,
               const std::vector<int>& xPixels) {
  const bool phasePixels = kind == CurveKind::Phase && state.Switches.PhasePixels;
  const TColor color = kind == CurveKind::Phase ? slot.PhaseColor : slot.MagColor;
  canvas.Pen.Color = color;
  canvas.Pen.Style = kind == CurveKind::Phase ? PenStyle::Dot : PenStyle::Solid;
  const CurveRows rows = MakeCurveRows(state, kind);
  // InsidePlot's rectangle, and whether all of it lies on the raster so single pixels go straight in.
  const DiagramGeometry& g = state.Geometry;
  const int left = g.MarginLeft, right = g.ImageWidth - g.MarginRight;
  const int top = g.MarginTop, bottom = g.ImageHeight - g.MarginBottom;
  const bool plotOnRaster =
      left >= 0 && top >= 0 && right < canvas.Width() && bottom < canvas.Height() && !canvas.Recording();
  if (right < left || bottom < top) return;  // no point lies inside an empty plot
  const unsigned columnSpan = static_cast<unsigned>(right) - static_cast<unsigned>(left);
  const unsigned rowSpan = static_cast<unsigned>(bottom) - static_cast<unsigned>(top);
  TColor* const raster = canvas.Raster().data();
  const std::size_t width = static_cast<std::size_t>(canvas.Width());
  const double* const freqs = slot.Freqs.data();
  const int* const columns = xPixels.data();
  const FrequencyLimits limits = LimitsOf(slot);
  const CurveValues<kind> value(slot, smoothed);
  bool penDown = false;
  for (int k = 0; k < kGridPoints; ++k) {
    const double f = freqs[k];
    if (!limits.Contains(f)) continue;
    const int px = columns[k];
    const double y = rows.Row(value(k));
    const int py = ToPixel(y);
    // Unsigned differences test both ends of each range at once.
    if (static_cast<unsigned>(px) - static_cast<unsigned>(left) > columnSpan ||
        static_cast<unsigned>(py) - static_cast<unsigned>(top) > rowSpan) {
      penDown = false;
    } else if (penDown) {
      if (!phasePixels) canvas.LineTo(px, py);
      else if (plotOnRaster) raster[static_cast<std::size_t>(py) * width + static_cast<std::size_t>(px)] = color;
      else canvas.SetPixel(px, py, color);
    } else {
      canvas.MoveTo(px, py);
      penDown = true;
    }
  }
}

void DrawSlotCurves(const PlotState& state, DiagramCanvas& canvas, int slotIndex, XPixelTable& xTable,
                    SmoothedCurves& smoothed) {
  const ResponseSlot& slot = state.Slots[static_cast<std::size_t>(slotIndex)];
  if (!HoldsResponse(slot)) return;
  if (slot.Kind != kKindFrd && slot.Kind != kKindZma) return;
  const auto [magnitude, phase] = ShownCurvesOf(state, slotIndex);
  if (!magnitude && !phase) return;
  const bool smoothing = SmoothingHalfWidth(slot.SmoothingIndex) != 0;
  const std::vector<int>& xPixels = xTable.For(slot.Freqs);
  if (magnitude) {
    const double* values = smoothing ? smoothed.Magnitudes(slotIndex, slot).data() : nullptr;
    if (slot.Kind == kKindFrd) DrawCurve<CurveKind::Magnitude>(state, canvas, slot, values, xPixels);
    else DrawCurve<CurveKind::Impedance>(state, canvas, slot, values, xPixels);
  }
  if (phase) {
    const double* values = smoothing ? smoothed.Phases(slotIndex, slot).data() : nullptr;
    DrawCurve<CurveKind::Phase>(state, canvas, slot, values, xPixels);
  }
}

}  // namespace

ShownCurves ShownCurvesOf(const PlotState& state, int slotIndex) {
  const ResponseSlot& slot = state.Slots[static_cast<std::size_t>(slotIndex)];
  const DiagramSwitches& sw = state.Switches;
  return {!slot.MagHidden && (slot.Kind == kKindFrd ? sw.DbLabelOn : sw.ZLabelOn),
          !slot.PhaseHidden && sw.PhaseLabelOn};
}

void DrawCurves(const PlotState& state, DiagramCanvas& canvas, SmoothedCurves& smoothed) {
  XPixelTable xTable(state);
  for (int s = 0; s < SlotCount; ++s) DrawSlotCurves(state, canvas, s, xTable, smoothed);
}

}  // namespace tonplot
