/*
 * Turns an image pixel into values on the four scales and into the panel texts that go with them.
 */
#include "core/interaction/cursor_readout.h"

#include "core/diagram/axis_mapping.h"
#include "core/response/number_text.h"

namespace tonplot {

CursorReadout ReadCursor(const PlotState& state, int X, int Y) {
  CursorReadout out;
  if (!InsidePlot(state, X, Y)) {
    out.texts = {"Frequency", "Magnitude", "Phase", "Impedance"};
    return out;
  }
  out.inside = true;
  out.reading.frequency = XToFrequency(state, X);
  out.reading.level = YToDb(state, Y);
  out.reading.phase = YToDeg(state, Y);
  out.reading.impedance = YToOhm(state, Y);
  const DiagramSwitches& sw = state.Switches;
  // A quantity whose switch is off keeps its text unset, which is different from an empty string;
  // the number itself is already in `reading`, which EditPress relies on.
  if (sw.HzLabelOn) out.texts.Freq = FormatNumber("%.1f Hz", out.reading.frequency);
  if (sw.DbLabelOn) out.texts.Mag = FormatNumber("%.1f dB", out.reading.level);
  if (sw.PhaseLabelOn) out.texts.Phase = FormatNumber("%.0f deg", out.reading.phase);
  if (sw.ZLabelOn) out.texts.Imp = FormatNumber("%.1f Ohm", out.reading.impedance);
  return out;
}

}  // namespace tonplot
