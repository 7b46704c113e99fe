#pragma once

#include <QFont>

#include "draw/qt_color.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tonplot {

// The small face every window uses, so that each caption fits the control sized for it.
QFont UiFont();

// Makes the interface font the application's for the whole run, so that menus, message boxes and
// the file and colour dialogs show the face the windows are built in.
void UseInterfaceFont();

// Moves the text of a one-line field up or down inside its frame so that it stands on the same
// baseline as a label in the same font whose top is at labelTop in the field's parent.
void LineUpWithLabel(QLineEdit* edit, int labelTop);

// Gives every check box and radio button of the window the 13-pixel mark and 4-pixel gap the
// layout was drawn with, so their captions keep the room the designed widths leave them.
void UseCompactMarks(QWidget* window);

// A width at which a window's title bar shows `title` whole: the usual window managers title a
// window in an 8-point bold face beside its icon and three buttons.
int WholeTitleWidth(const QString& title);

// Moves a top-level window so that it stands in the middle of its screen's work area, with the
// frame a window manager gives it once it is shown.
void CentreOnScreen(QWidget* window);

// Controls placed by hand at (x, y) in their parent, named for findChild; a label is sized to its text.
QLabel* MakeLabel(const QString& name, const QString& caption, int x, int y, QWidget* parent);
QPushButton* MakeButton(const QString& name, const QString& caption, int x, int y, int w, int h, QWidget* parent);
QGroupBox* MakeGroup(const QString& name, const QString& caption, int x, int y, int w, int h, QWidget* parent);

}  // namespace tonplot
