#pragma once

#include "core/diagram/diagram_state.h"

namespace tonplot {

// Sets MarginLeft and DbLabelRight: 64/60 when dB and ohm labels are both on, else 34/30.
void ChooseMargins(const DiagramSwitches& switches, DiagramGeometry& geometry);

// The peak search: the largest Peak of a shown, loaded FRD slot, or 0 when none is above -100.
double FindDbScalePeak(const SlotArray& slots);
// The scale top from the peak when dB labels are on: ceil(peak) + the dB label step div 20;
// without dB labels the peak as it is.
double RoundDbScaleTop(double peak, const DiagramSwitches& switches, double dbRange);

// The layout step of a redraw onto a `imageWidth` x `imageHeight` image: the margins are chosen
// while frequency labels are on and kept from `state`'s layout otherwise.
DiagramLayout LayoutDiagram(const PlotState& state, int imageWidth, int imageHeight);

}  // namespace tonplot
