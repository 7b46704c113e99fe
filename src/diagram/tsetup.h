#pragma once

#include <array>

#include <QWidget>

#include "diagram/diagram_state.h"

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
  QCheckBox* checkBox(int i) { return m_checks[static_cast<std::size_t>(i)]; }
  QCheckBox* dBLabel() { return m_checks[2]; }
  QCheckBox* ZLabel() { return m_checks[6]; }
  // Panel1 ... Panel5: background, dB grid, text label, degree grid, ohm grid.
  ColorPanel* colorPanel(int i) { return m_panels[static_cast<std::size_t>(i)]; }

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

  StateDisplay& m_main;
  UserDialogs& m_dialogs;
  std::array<QCheckBox*, 8> m_checks{};
  std::array<ColorPanel*, kDiagramColorCount> m_panels{};
  QRadioButton* m_pixel = nullptr;
  QRadioButton* m_dotLine = nullptr;
  // The colour dialog opens on the colour chosen in it last.
  TColor m_lastChosen = clBlack;
};

}  // namespace tonplot
