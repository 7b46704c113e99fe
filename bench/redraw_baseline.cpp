/*
 * Reduces a diagram's shown curves to pixel segments and draws them on a bare raster.
 * CurveSegments picks the curves and AddCurve appends their segments to one shared list.
 * BaselineRedraw needs only that list, so the smoothing and mapping can stay outside a timed
 * redraw.
 */
#include "redraw_baseline.h"

#include <cstdlib>

#include "core/diagram/axis_mapping.h"
#include "core/response/frequency_grid.h"
#include "core/response/smoothing.h"

namespace tonplot::bench {

namespace {

// kind is 0 for magnitude, 1 for impedance and 2 for phase; only magnitude takes the slot's
// offset.
void AddCurve(const TonplotState& state, const ResponseSlot& slot, int kind, std::vector<Segment>& out) {
  const SmoothingWindow window = MakeSmoothingWindow(slot);
  bool penDown = false;
  int lastX = 0, lastY = 0;
  for (int k = 0; k < kGridPoints; ++k) {
    const double f = slot.Freqs[static_cast<std::size_t>(k)];
    // The negated test also skips a NaN frequency or limit.
    if (!(slot.Fmin <= f && f <= slot.Fmax)) continue;
    const double y =
        kind == 0   ? MakeCurveRows(state, CurveKind::Magnitude).Row(SmoothedValue(slot, window, k) + slot.OffsetDb)
        : kind == 1 ? MakeCurveRows(state, CurveKind::Impedance).Row(SmoothedValue(slot, window, k))
                    : MakeCurveRows(state, CurveKind::Phase).Row(SmoothedPhase(slot, window, k));
    const int px = ToPixel(FrequencyToX(state, f)), py = ToPixel(y);
    // A point outside lifts the pen, so the curve breaks there instead of being clipped at the
    // edge.
    if (!InsidePlot(state, px, py)) {
      penDown = false;
      continue;
    }
    if (penDown) out.push_back({lastX, lastY, px, py});
    penDown = true;
    lastX = px;
    lastY = py;
  }
}

}  // namespace

std::vector<Segment> CurveSegments(const TonplotState& state) {
  std::vector<Segment> out;
  for (const ResponseSlot& slot : state.Slots) {
    if (!HoldsResponse(slot) || (slot.Kind != kKindFrd && slot.Kind != kKindZma)) continue;
    const bool frd = slot.Kind == kKindFrd;
    if (slot.MagHidden == 0 && (frd ? state.Switches.DbLabelOn : state.Switches.ZLabelOn) == 1)
      AddCurve(state, slot, frd ? 0 : 1, out);
    if (slot.PhaseHidden == 0 && state.Switches.PhaseLabelOn == 1) AddCurve(state, slot, 2, out);
  }
  return out;
}

void BaselineRedraw(std::uint32_t* raster, int width, int height, const std::vector<Segment>& segments) {
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  for (std::size_t i = 0; i < n; ++i) raster[i] = 0xFFFFFF;
  for (const Segment& s : segments) {
    int x = s.x0, y = s.y0;
    const int dx = std::abs(s.x1 - x), dy = -std::abs(s.y1 - y);
    const int sx = x < s.x1 ? 1 : -1, sy = y < s.y1 ? 1 : -1;
    int err = dx + dy;
    // The end pixel is left to the next joined segment: (0,0) to (3,1) sets (0,0), (1,0) and
    // (2,1), and a zero-length segment sets nothing.
    while (x != s.x1 || y != s.y1) {
      if (x >= 0 && y >= 0 && x < width && y < height) raster[y * width + x] = 0;
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
  }
}

}  // namespace tonplot::bench
