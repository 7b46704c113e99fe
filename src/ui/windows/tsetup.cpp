/*
 * Shows the diagram's switches and colours from the main window's state and writes each change
 * straight back. The constructor reads the state once to set the controls, and signals are
 * connected only after the starting values are in place. From then on each handler updates the
 * state first and calls Draw_Box last, so the redraw uses the new values. Switches and check boxes
 * share one index, as do colours and panels, and both orders must stay in step.
 */
#include "ui/windows/tsetup.h"

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ui/widgets/color_panel.h"
#include "ui/widgets/state_display.h"
#include "ui/widgets/user_dialogs.h"
#include "ui/widgets/window_style.h"

namespace tonplot {

TSetup::TSetup(StateDisplay& main, UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      main_(main),
      dialogs_(dialogs) {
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

// Box i sits at 24 + 24 * i, so the last, i = 7, starts at 192 and ends at 209 within the box's
// height of 225.
void TSetup::BuildSwitches() {
  QGroupBox* switches =
      MakeGroup(QStringLiteral("DiagramSettings"), QStringLiteral("Diagram Settings"), 8, 8, 105, 225, this);
  struct Check {
    const char* name;
    const char* caption;
  };
  const Check checks[8] = {{"HzLabel", "Hz Label"}, {"HzScale", "Hz Scale"},      {"dBLabel", "dB Label"},
                           {"dBScale", "dB Scale"}, {"PhaseLabel", "Deg. Label"}, {"PhaseScale", "Deg. Scale"},
                           {"ZLabel", "Ohm Label"}, {"ZScale", "Ohm Scale"}};
  const DiagramSwitches& sw = main_.state().Switches;
  for (int i = 0; i < 8; ++i) {
    auto* box = new QCheckBox(QString::fromLatin1(checks[i].caption), switches);
    box->setObjectName(QString::fromLatin1(checks[i].name));
    box->setGeometry(16, 24 + 24 * i, 73, 17);
    box->setChecked(sw[i]);
    checks_[static_cast<std::size_t>(i)] = box;
  }
  // Boxes come in pairs, a label at the even index and its scale at the odd one. Pair 2, for
  // example, lets box 4 (PhaseLabel) enable box 5 (PhaseScale).
  for (int pair = 0; pair < 4; ++pair)
    checks_[static_cast<std::size_t>(2 * pair + 1)]->setEnabled(
        checks_[static_cast<std::size_t>(2 * pair)]->isChecked());
  // Connected only when all eight pointers are set: CheckClick reads every box, and an earlier
  // signal would meet null entries.
  for (QCheckBox* box : checks_) connect(box, &QCheckBox::toggled, this, &TSetup::CheckClick);
}

void TSetup::BuildColors() {
  QGroupBox* colors = MakeGroup(QStringLiteral("ColorBox"), QStringLiteral("Colors"), 120, 8, 113, 153, this);
  const char* captions[5] = {"Backgroung", "dB Grid", "Text Label", "deg Grid", "Ohm Grid"};
  // The captions array has five entries and must hold one for each of the kDiagramColorCount
  // colours.
  for (int i = 0; i < kDiagramColorCount; ++i) {
    auto* panel = new ColorPanel(QString(), colors);
    panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
    panel->setGeometry(16, 24 + 24 * i, 17, 17);
    connect(panel, &ColorPanel::clicked, this, [this, panel] { PanelClick(panel); });
    panels_[static_cast<std::size_t>(i)] = panel;
    auto* label = new QLabel(QString::fromLatin1(captions[i]), colors);
    label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    label->move(40, 26 + 24 * i);
    label->adjustSize();
  }
  ShowColors();
}

void TSetup::BuildPhaseBox() {
  const DiagramSwitches& sw = main_.state().Switches;
  QGroupBox* phase = MakeGroup(QStringLiteral("GroupBox1"), QStringLiteral("Phase Diagram"), 120, 168, 113, 65, this);
  pixel_ = new QRadioButton(QStringLiteral("Pixel"), phase);
  pixel_->setObjectName(QStringLiteral("Pixel"));
  pixel_->setGeometry(16, 16, 65, 17);
  dotLine_ = new QRadioButton(QStringLiteral("Dot Line"), phase);
  dotLine_->setObjectName(QStringLiteral("DotLine"));
  dotLine_->setGeometry(16, 40, 65, 17);
  (sw.PhasePixels ? pixel_ : dotLine_)->setChecked(true);
  // Switching between the buttons emits toggled from both, one turning off and one on. Acting only
  // on the one turning on gives a single redraw.
  connect(pixel_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) PixelClick();
  });
  connect(dotLine_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) DotLineClick();
  });
}

// Handles a change of any box by rewriting all eight switches. A disabled scale box keeps its
// tick, and that tick is still what goes into its switch.
void TSetup::CheckClick() {
  for (int pair = 0; pair < 4; ++pair)
    checks_[static_cast<std::size_t>(2 * pair + 1)]->setEnabled(
        checks_[static_cast<std::size_t>(2 * pair)]->isChecked());
  DiagramSwitches& sw = main_.state().Switches;
  for (int i = 0; i < 8; ++i) sw[i] = checks_[static_cast<std::size_t>(i)]->isChecked();
  main_.Draw_Box();
}

void TSetup::PixelClick() {
  main_.state().Switches.PhasePixels = true;
  main_.Draw_Box();
}

void TSetup::DotLineClick() {
  main_.state().Switches.PhasePixels = false;
  main_.Draw_Box();
}

// The panel's position in panels_ is the colour's index, so the third panel changes colour 2. The
// panel must be one of those made in BuildColors. Cancelling the dialog changes nothing.
void TSetup::PanelClick(ColorPanel* panel) {
  const std::optional<TColor> chosen = dialogs_.ChooseColor(this, lastChosen_);
  if (!chosen) return;
  lastChosen_ = *chosen;
  const auto index = std::find(panels_.begin(), panels_.end(), panel) - panels_.begin();
  main_.state().Colors[static_cast<int>(index)] = *chosen;
  ShowColors();
  main_.Draw_Box();
}

// Resets the colours alone; the switches, the phase style and the dialog's last colour stay as
// they are.
void TSetup::DefaultButtonClick() {
  main_.state().Colors = DiagramColors{};
  ShowColors();
  main_.Draw_Box();
}

// Only hides the window, so TMain::setup returns the same object next time.
void TSetup::CloseClick() { hide(); }

void TSetup::ShowColors() {
  const DiagramColors& c = main_.state().Colors;
  for (int i = 0; i < kDiagramColorCount; ++i) panels_[static_cast<std::size_t>(i)]->setColor(c[i]);
}

}  // namespace tonplot
