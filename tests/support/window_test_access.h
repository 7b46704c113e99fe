#pragma once

#include <cstddef>
#include <string>

#include <QCheckBox>

#include "core/diagram/diagram_canvas.h"
#include "core/response/recent_files.h"
#include "ui/widgets/indicator_square.h"
#include "ui/windows/diagram_view.h"
#include "ui/windows/tmain.h"
#include "ui/windows/tsetup.h"

namespace tonplot {

// What window tests look at and the program never asks for: the main window's canvas, the picture
// on screen, the recent-file list and start directory, the controls by slot, and the diagram
// settings' controls by role.
class WindowTestAccess {
 public:
  static DiagramCanvas& canvas(TMain& main) { return main.canvas_; }
  static DiagramView* image(TMain& main) { return main.image_; }
  // The picture on screen: the canvas as it was at the last refresh(), or at the first paint if that came first.
  static const QImage& picture(const DiagramView& view) { return view.picture_; }
  static QWidget* clientArea(TMain& main) { return main.client_; }
  static RecentFileList& recent(TMain& main) { return main.recent_; }
  // The working directory at start-up, where the settings file and the manual are looked for.
  static const std::string& startDirectory(TMain& main) { return main.startDirectory_; }

  static QLabel* commentLabel(TMain& main, int slot) { return main.commentLabels_[Index(slot)]; }
  static IndicatorSquare* indicator(TMain& main, int slot) { return main.indicators_[Index(slot)]; }
  // The fill colour of a slot's indicator square.
  static TColor indicatorColor(TMain& main, int slot) { return indicator(main, slot)->color(); }
  static QPushButton* loadButton(TMain& main, int slot) { return main.loadButtons_[Index(slot)]; }
  // SetFRD1..SetFRD4, SetZMA1..SetZMA4 and SetFRDResult, by slot.
  static QPushButton* setButton(TMain& main, int slot) { return main.setButtons_[Index(slot)]; }
  // Calculator panels Panel1..Panel12 in their list order.
  static ColorPanel* calcPanel(TMain& main, int i) { return main.calcPanels_[Index(i)]; }
  static QLineEdit* rangeEdit(TMain& main, int i) { return main.rangeEdits_[Index(i)]; }

  static QCheckBox* dBLabel(TSetup& setup) { return setup.checkBox(2); }
  static QCheckBox* ZLabel(TSetup& setup) { return setup.checkBox(6); }
  // Panel1 ... Panel5: background, dB grid, text label, degree grid, ohm grid.
  static ColorPanel* colorPanel(TSetup& setup, int i) { return setup.panels_[Index(i)]; }

 private:
  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
};

}  // namespace tonplot
