// Random but reachable program states drawn by the full redraw, read under random pointer
// positions and edited by a mouse stroke, with the calculator's result among them: responses with
// extreme finite values (a file may hold 1e300 dB), any view range the fields accept, any
// switches, slot limits, offsets and smoothing. Nothing may crash, hang or convert an
// out-of-range double to a pixel, and every value stays finite.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/diagram/diagram_canvas.h"
#include "core/diagram/redraw.h"
#include "core/interaction/cursor_readout.h"
#include "core/interaction/manual_editing.h"
#include "core/interaction/tonplot_state.h"
#include "core/rangecalc/calculator.h"
#include "core/response/frequency_grid.h"
#include "fuzz_support.h"

namespace {

using namespace tonplot;

// Fixed metrics: 6 pixels a character, 13 high, an opaque box.
class BoxText : public TextRenderer {
 public:
  int TextWidth(std::string_view text) const override { return 6 * static_cast<int>(text.size()); }
  int TextHeight(std::string_view) const override { return 13; }
  void DrawText(DiagramCanvas& canvas, int x, int y, std::string_view text, TColor color, TColor background) override {
    const int w = TextWidth(text);
    for (int py = y; py < y + 13; ++py) {
      for (int px = x; px < x + w; ++px) canvas.SetPixel(px, py, px == x ? color : background);
    }
  }
};

// A value a slot can hold: mostly ordinary levels, sometimes the extremes a file can carry.
double SlotValue(FuzzedDataProvider& in, double typical) {
  switch (in.ConsumeIntegralInRange(0, 15)) {
    case 0:
      return in.ConsumeBool() ? 1e300 : -1e300;
    case 1:
      return in.ConsumeFloatingPointInRange(-1e15, 1e15);
    case 2:
      return -300.0;
    case 3:
      return 0.0;
    case 4:
      return in.ConsumeFloatingPoint<double>();
    default:
      return in.ConsumeFloatingPointInRange(-typical, typical);
  }
}

// Whole hertz, as the range fields store them.
double WholeHertz(FuzzedDataProvider& in, double low, double high) {
  return std::ceil(in.ConsumeFloatingPointInRange(low, high));
}

void FillSlot(FuzzedDataProvider& in, ResponseSlot& slot, int index) {
  slot.Kind = KindOfSlot(index);
  slot.Loaded = true;
  slot.Freqs = FuzzGrid();
  const std::size_t n = slot.Freqs.size();
  slot.Magnitudes.assign(n, 0.0);
  slot.Phases.assign(n, 0.0);
  // Runs of equal values with jumps between them, like curves that were loaded and edited.
  double mag = SlotValue(in, 120.0), phase = SlotValue(in, 720.0);
  for (std::size_t i = 0; i < n; ++i) {
    if (in.remaining_bytes() > 0 && in.ConsumeIntegralInRange(0, 31) == 0) {
      mag = SlotValue(in, 120.0);
      phase = SlotValue(in, 720.0);
    }
    slot.Magnitudes[i] = mag;
    slot.Phases[i] = phase;
  }
  slot.Peak = slot.Kind == kKindZma ? 0.0 : -100.0;
  for (double m : slot.Magnitudes) slot.Peak = std::max(slot.Peak, m);
  slot.MagHidden = in.ConsumeBool();
  slot.PhaseHidden = in.ConsumeBool();
  // The settings fields test each limit against the other field's text, so they may cross.
  slot.Fmin = in.ConsumeBool() ? 20.0 : WholeHertz(in, GridFreqMin, 1e6);
  slot.Fmax = in.ConsumeBool() ? 20000.0 : WholeHertz(in, -1e6, GridFreqMax);
  slot.OffsetDb = slot.Kind == kKindZma ? 0.0 : in.ConsumeFloatingPointInRange(OffsetLow, OffsetHigh);
  slot.SmoothingIndex = in.ConsumeIntegralInRange(0, 6);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  TonplotState state;
  state.ViewFreqMin = WholeHertz(in, GridFreqMin, GridFreqMax - 1.0);
  state.ViewFreqMax = WholeHertz(in, state.ViewFreqMin + 1.0, GridFreqMax);
  state.DbRange = in.ConsumeFloatingPointInRange(DbRangeLow, DbRangeHigh);
  state.ZMax = in.ConsumeFloatingPointInRange(ZMaxLow, ZMaxHigh);
  for (int i = 0; i < 8; ++i) state.Switches[i] = in.ConsumeBool();
  state.Switches.PhasePixels = in.ConsumeBool();
  const std::uint16_t loaded = in.ConsumeIntegral<std::uint16_t>();
  std::vector<int> filled;
  for (int i = 0; i < SlotCount; ++i) {
    if (loaded & (1u << i)) {
      FillSlot(in, state.Slots[static_cast<std::size_t>(i)], i);
      filled.push_back(i);
    }
  }
  // Every load and calculation sets the ratio, so it is known whenever a slot holds a response.
  if (!filled.empty()) state.GridRatio = ComputeGridRatio();
  // The calculator on whatever panels are lit, its result drawn like any response.
  if (in.ConsumeBool()) {
    CalcPanelsLit lit{};
    for (bool& l : lit) l = in.ConsumeIntegralInRange(0, 3) == 0;
    if (RunCalculator(state, state.Calc, lit).ok &&
        std::find(filled.begin(), filled.end(), ResultSlot) == filled.end()) {
      filled.push_back(ResultSlot);
    }
  }
  std::vector<PaintedLabel> labels;
  if (in.ConsumeBool()) {
    for (int i = in.ConsumeIntegralInRange(0, 3); i > 0; --i) {
      labels.push_back({in.ConsumeRandomLengthString(40), 0x123456, in.ConsumeIntegralInRange(-700, 700),
                        in.ConsumeIntegralInRange(-400, 400)});
    }
  }

  BoxText text;
  DiagramCanvas canvas(state.Geometry.ImageWidth, state.Geometry.ImageHeight, text);
  Draw_Box(state, canvas, labels.empty() ? nullptr : &labels);
  FUZZ_REQUIRE(canvas.Raster().size() ==
               static_cast<std::size_t>(canvas.Width()) * static_cast<std::size_t>(canvas.Height()));
  FUZZ_REQUIRE(std::isfinite(state.DbScaleTop));
  FUZZ_REQUIRE(state.Geometry.MarginLeft >= 0 && state.Geometry.MarginLeft < state.Geometry.ImageWidth);
  FUZZ_REQUIRE(state.Geometry.PlotWidth() > 0 && state.Geometry.PlotHeight() > 0);

  // A mouse stroke, editing one slot's magnitude or phase when one is chosen.
  if (!filled.empty() && in.ConsumeBool()) {
    state.SettingsSlot = filled[in.ConsumeIntegralInRange<std::size_t>(0, filled.size() - 1)];
    CheckEditClick(state, in.ConsumeBool() ? EditTarget::Magnitude : EditTarget::Phase, true, [] {});
  }
  bool pressed = false;
  for (int i = 0; i < 16 && in.remaining_bytes() > 0; ++i) {
    const int x = in.ConsumeIntegralInRange(-10, state.Geometry.ImageWidth + 10);
    const int y = in.ConsumeIntegralInRange(-10, state.Geometry.ImageHeight + 10);
    if (!pressed) pressed = EditPress(state, true, x, y);
    const CursorReadout r = ReadCursor(state, x, y);
    if (r.inside) {
      FUZZ_REQUIRE(std::isfinite(r.reading.frequency) && std::isfinite(r.reading.level) &&
                   std::isfinite(r.reading.phase) && std::isfinite(r.reading.impedance));
      const EditStepResult step = EditStep(state, x, y, r.reading);
      if (step.trail) DrawTrail(canvas, *step.trail);
    }
  }
  EditRelease(state);
  for (int i : filled) {
    const ResponseSlot& slot = state.Slots[static_cast<std::size_t>(i)];
    for (std::size_t j = 0; j < slot.Magnitudes.size(); ++j) {
      FUZZ_REQUIRE(std::isfinite(slot.Magnitudes[j]) && std::isfinite(slot.Phases[j]));
    }
  }
  Draw_Box(state, canvas);
  FUZZ_REQUIRE(std::isfinite(state.DbScaleTop));
  return 0;
}
