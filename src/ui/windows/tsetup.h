#pragma once

#include <array>

#include <QWidget>

#include "core/diagram/diagram_state.h"

class QCheckBox;
class QRadioButton;
class QPushButton;

namespace tonplot {

class ColorPanel;
class StateDisplay;
class UserDialogs;

// The diagram settings dialog: which scales, labels and grid lines the diagram shows, how phase
// is drawn, and the five diagram colours. Modeless; every change applies at once.
class TSetup : public QWidget {
  Q_OBJECT

 public:
  TSetup(StateDisplay& main, UserDialogs& dialogs, QWidget* parent = nullptr);

  // Check box i belongs to switch i: HzLabel, HzScale, dBLabel, dBScale, PhaseLabel,
  // PhaseScale, ZLabel, ZScale.
  QCheckBox* checkBox(int i) { return checks_[static_cast<std::size_t>(i)]; }

  void CheckClick();
  void PixelClick();
  void DotLineClick();
  void PanelClick(ColorPanel* panel);
  void DefaultButtonClick();
  void CloseClick();

 private:
  void BuildSwitches();
  void BuildColors();
  void BuildPhaseBox();
  // The colour panels show the model's diagram colours.
  void ShowColors();

  StateDisplay& main_;
  UserDialogs& dialogs_;
  std::array<QCheckBox*, 8> checks_{};
  std::array<ColorPanel*, kDiagramColorCount> panels_{};
  QRadioButton* pixel_ = nullptr;
  QRadioButton* dotLine_ = nullptr;
  // The colour dialog opens on the colour chosen in it last.
  TColor lastChosen_ = clBlack;

  // The window tests reach the colour panels.
  friend class WindowTestAccess;
};

}  // namespace tonplot
