/*
 * Builds the settings window and applies each change at once: a handler writes into the state
 * owned by the main display and then calls its Draw_Box, with no confirming step in between. Check
 * boxes and colour panels are tied to the state by position, so their creation order must match
 * the indices of DiagramSwitches and DiagramColors. Initial values are set before the signals are
 * connected, which keeps construction from triggering redraws.
 */
#include "diagram/tsetup.h"

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "widgets/state_display.h"
#include "widgets/color_panel.h"
#include "widgets/user_dialogs.h"
#include "widgets/window_style.h"

namespace tonplot {

// CustomizeWindowHint drops the default title bar buttons, leaving only those listed here. The
// three Build functions read the current state, so it must hold its settings before this window is
// created.
TSetup::TSetup(StateDisplay& main, UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_main(main),
      m_dialogs(dialogs) {
  setObjectName(QStringLiteral("Setup"));
  setWindowTitle(QStringLiteral("Settings"));
  setFont(UiFont());
  setFixedSize(241, 273);
  BuildSwitches();
  BuildColors();
  BuildPhaseBox();
  QPushButton* defaults = MakeButton(QStringLiteral("DefaultButton"), QStringLiteral("Default"), 24, 240, 75, 25, this);
  connect(defaults, &QPushButton::clicked, this, &TSetup::DefaultButtonClick);
  QPushButton* closeButton = MakeButton(QStringLiteral("Close"), QStringLiteral("Close"), 136, 240, 83, 25, this);
  connect(closeButton, &QPushButton::clicked, this, &TSetup::CloseClick);
  UseCompactMarks(this);
}

void TSetup::BuildSwitches() {
  QGroupBox* switches =
      MakeGroup(QStringLiteral("DiagramSettings"), QStringLiteral("Diagram Settings"), 8, 8, 105, 225, this);
  struct Check {
    const char* name;
    const char* caption;
  };
  // The position in this table is the index into both sw and m_checks. Each label stands at an
  // even index with its scale right after it, and the pair loops depend on that.
  const Check checks[8] = {{"HzLabel", "Hz Label"}, {"HzScale", "Hz Scale"},      {"dBLabel", "dB Label"},
                           {"dBScale", "dB Scale"}, {"PhaseLabel", "Deg. Label"}, {"PhaseScale", "Deg. Scale"},
                           {"ZLabel", "Ohm Label"}, {"ZScale", "Ohm Scale"}};
  const DiagramSwitches& sw = m_main.state().Switches;
  for (int i = 0; i < 8; ++i) {
    auto* box = new QCheckBox(QString::fromLatin1(checks[i].caption), switches);
    box->setObjectName(QString::fromLatin1(checks[i].name));
    box->setGeometry(16, 24 + 24 * i, 73, 17);
    box->setChecked(sw[i]);
    m_checks[static_cast<std::size_t>(i)] = box;
  }
  // A scale can be changed only while its label is on: for pair 1, box 2 (dB Label) enables box 3
  // (dB Scale).
  for (int pair = 0; pair < 4; ++pair)
    m_checks[static_cast<std::size_t>(2 * pair + 1)]->setEnabled(
        m_checks[static_cast<std::size_t>(2 * pair)]->isChecked());
  for (QCheckBox* box : m_checks) connect(box, &QCheckBox::toggled, this, &TSetup::CheckClick);
}

void TSetup::BuildColors() {
  QGroupBox* colors = MakeGroup(QStringLiteral("ColorBox"), QStringLiteral("Colors"), 120, 8, 113, 153, this);
  // Must hold at least kDiagramColorCount captions, in the index order of DiagramColors.
  const char* captions[5] = {"Backgroung", "dB Grid", "Text Label", "deg Grid", "Ohm Grid"};
  for (int i = 0; i < kDiagramColorCount; ++i) {
    auto* panel = new ColorPanel(QString(), colors);
    panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
    panel->setGeometry(16, 24 + 24 * i, 17, 17);
    // The lambda captures this panel's pointer, from which PanelClick later finds the colour
    // index.
    connect(panel, &ColorPanel::clicked, this, [this, panel] { PanelClick(panel); });
    m_panels[static_cast<std::size_t>(i)] = panel;
    auto* label = new QLabel(QString::fromLatin1(captions[i]), colors);
    label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    label->move(40, 26 + 24 * i);
    label->adjustSize();
  }
  ShowColors();
}

void TSetup::BuildPhaseBox() {
  const DiagramSwitches& sw = m_main.state().Switches;
  QGroupBox* phase = MakeGroup(QStringLiteral("GroupBox1"), QStringLiteral("Phase Diagram"), 120, 168, 113, 65, this);
  m_pixel = new QRadioButton(QStringLiteral("Pixel"), phase);
  m_pixel->setObjectName(QStringLiteral("Pixel"));
  m_pixel->setGeometry(16, 16, 65, 17);
  m_dotLine = new QRadioButton(QStringLiteral("Dot Line"), phase);
  m_dotLine->setObjectName(QStringLiteral("DotLine"));
  m_dotLine->setGeometry(16, 40, 65, 17);
  (sw.PhasePixels ? m_pixel : m_dotLine)->setChecked(true);
  // Choosing one radio button also toggles the other off, so both handlers ignore the off signal;
  // otherwise a single choice would run both and redraw twice.
  connect(m_pixel, &QRadioButton::toggled, this, [this](bool on) {
    if (on) PixelClick();
  });
  connect(m_dotLine, &QRadioButton::toggled, this, [this](bool on) {
    if (on) DotLineClick();
  });
}

// Rereads all eight boxes, so it need not know which one changed. A disabled scale box keeps its
// tick, and that tick is still stored, so the choice returns with its label.
void TSetup::CheckClick() {
  for (int pair = 0; pair < 4; ++pair)
    m_checks[static_cast<std::size_t>(2 * pair + 1)]->setEnabled(
        m_checks[static_cast<std::size_t>(2 * pair)]->isChecked());
  DiagramSwitches& sw = m_main.state().Switches;
  for (int i = 0; i < 8; ++i) sw[i] = m_checks[static_cast<std::size_t>(i)]->isChecked();
  m_main.Draw_Box();
}

void TSetup::PixelClick() {
  m_main.state().Switches.PhasePixels = true;
  m_main.Draw_Box();
}

// DrawCurve then joins the phase points with a dotted pen instead of setting single pixels.
void TSetup::DotLineClick() {
  m_main.state().Switches.PhasePixels = false;
  m_main.Draw_Box();
}

void TSetup::PanelClick(ColorPanel* panel) {
  // Passes the colour last picked in this window, not the one the clicked panel shows. An empty
  // result leaves state and picture untouched.
  const std::optional<TColor> chosen = m_dialogs.ChooseColor(this, m_lastChosen);
  if (!chosen) return;
  m_lastChosen = *chosen;
  // The search always succeeds, because BuildColors connects only panels that it also stores in
  // m_panels.
  const auto index = std::find(m_panels.begin(), m_panels.end(), panel) - m_panels.begin();
  m_main.state().Colors[static_cast<int>(index)] = *chosen;
  ShowColors();
  m_main.Draw_Box();
}

void TSetup::DefaultButtonClick() {
  // Resets the colours only; the switches and the phase style keep their values.
  m_main.state().Colors = DiagramColors{};
  ShowColors();
  m_main.Draw_Box();
}

void TSetup::CloseClick() { hide(); }

// Copies the colours from the state to the panels, so it must run after each change to Colors, or
// the panels would show old values.
void TSetup::ShowColors() {
  const DiagramColors& c = m_main.state().Colors;
  for (int i = 0; i < kDiagramColorCount; ++i) m_panels[static_cast<std::size_t>(i)]->setColor(c[i]);
}

}  // namespace tonplot
