/*
 * Works out where a redraw places things, starting from a copy of the current layout so that
 * whatever is not set here carries over. The peak of the visible FRD slots, rounded up with some
 * headroom, becomes the top of the dB scale.
 */
#include "core/diagram/diagram_layout.h"

#include <cmath>

#include "core/diagram/scale_ticks.h"

namespace tonplot {

void ChooseMargins(const DiagramSwitches& switches, DiagramGeometry& geometry) {
  if (switches.DbLabelOn && switches.ZLabelOn) {
    geometry.MarginLeft = 64;
    geometry.DbLabelRight = 60;
  } else {
    geometry.MarginLeft = 34;
    geometry.DbLabelRight = 30;
  }
}

double FindDbScalePeak(const SlotArray& slots) {
  double top = -100.0;
  for (const ResponseSlot& slot : slots) {
    if (slot.Loaded && !slot.MagHidden && slot.Kind == kKindFrd && slot.Peak > top) top = slot.Peak;
  }
  return top == -100.0 ? 0.0 : top;
}

double RoundDbScaleTop(double peak, const DiagramSwitches& switches, double dbRange) {
  if (!switches.DbLabelOn) return peak;
  // The division is between integers: with a label step of 50 tenths, a peak of 87.3 gives 88 + 50
  // / 20 = 90, not 90.5.
  return std::ceil(peak) + DbLabelStep(dbRange) / 20;
}

DiagramLayout LayoutDiagram(const PlotState& state, int imageWidth, int imageHeight) {
  DiagramLayout layout = state.Layout();
  layout.Geometry.ImageWidth = imageWidth;
  layout.Geometry.ImageHeight = imageHeight;
  if (state.Switches.HzLabelOn) ChooseMargins(state.Switches, layout.Geometry);
  layout.DbScaleTop = RoundDbScaleTop(FindDbScalePeak(state.Slots), state.Switches, state.DbRange);
  return layout;
}

}  // namespace tonplot
