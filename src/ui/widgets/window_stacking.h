#pragma once

class QWidget;

namespace tonplot {

// Whether a window of the program other than `except` is shown and stays on top of others.
bool StayOnTopWindowShown(const QWidget* except);

// Readies a window that is about to be shown (a message box, a dialog) to open above every window
// of the program: it stays on top while a stay-on-top window of the program is shown, and only
// then, so that it never opens beneath that window. Changing the hint hides a shown window, so
// show it afterwards.
void OpenAboveProgramWindows(QWidget* window);

// Once the program's stay-on-top window `leaving` is hidden: the shown windows that
// OpenAboveProgramWindows put on top go back among the desktop's other windows, still shown.
void EndAboveProgramWindows(const QWidget* leaving);

}  // namespace tonplot
