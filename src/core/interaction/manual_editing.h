#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/diagram/diagram_canvas.h"
#include "core/interaction/tonplot_state.h"

namespace tonplot {

inline constexpr const char* kMsgCheckDbLabel = "Check db Label";
inline constexpr const char* kMsgCheckOhmLabel = "Check Ohm Label";
inline constexpr const char* kMsgCheckDegLabel = "Check Deg Label";

// Which of a slot's two arrays a stroke rewrites.
enum class EditTarget { Magnitude, Phase };

// The click handling of CheckEditMag (Magnitude) or CheckEditPhase (Phase), `checked` being the
// box's new state: the settings window's slot becomes the edit target and loses every flag but
// this one. `uncheckOther` unchecks the other box; when that box was checked its own handler runs
// inside the call, which is why EditMode is switched on only after it returns.
void CheckEditClick(TonplotState& state, EditTarget target, bool checked, const std::function<void()>& uncheckOther);

// Strictly inside the plot rectangle: the border pixels do not start a stroke.
bool StrictlyInsidePlot(const TonplotState& state, int X, int Y);

// Keeps the position and the reading's components whose label switch is on; the frequency is
// always kept because the stroke needs it even when the frequency labels are off.
void RememberPointer(TonplotState& state, int X, int Y, const CursorReading& reading);

// A press on the diagram: a left press strictly inside the plot starts a stroke (whether or not
// editing is on). Returns whether it did.
bool EditPress(TonplotState& state, bool leftButton, int X, int Y);

// One red line of the stroke's trail, in image pixels.
struct TrailSegment {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};

struct EditStepResult {
  std::optional<TrailSegment> trail;   // drawn while editing is on
  std::optional<std::string> message;  // the label switch that the edit needs is off
};

// The grid indices a segment from `lastFrequency` to `frequency` visits, kept within the grid;
// `step` is +1 for a rightward move, -1 for a leftward one and 0 for none.
struct VisitRange {
  int first = 0;
  int last = 0;
  int step = 0;
};
VisitRange EditVisitRange(double lastFrequency, double frequency, int lastX, int X, double gridRatio);

// The move of a stroke, given the event's reading: writes the edit slot's values on the straight
// line in log frequency between the last position and this one, then remembers this position.
// Does nothing unless a stroke is in progress and (X, Y) lies inside the plot. A slot without a
// response is never written.
EditStepResult EditStep(TonplotState& state, int X, int Y, const CursorReading& reading);

// Draws a trail segment onto the picture with a solid red pen.
void DrawTrail(DiagramCanvas& canvas, const TrailSegment& segment);

// The release of any button: the stroke ends (the caller redraws).
void EditRelease(TonplotState& state);

}  // namespace tonplot
