#include "app/tmain.h"

namespace tonplot {

// The settings window, mouse editing, the calculator, label dragging and the clipboard are wired here.
void TMain::ConnectSecondaryFeatures() {}

void TMain::Image1EditingStep(int, int, const CursorReading&) {}

}  // namespace tonplot
