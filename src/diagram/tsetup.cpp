#include "diagram/tsetup.h"

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/color_panel.h"
#include "app/tmain.h"
#include "app/user_dialogs.h"
#include "app/window_style.h"

namespace tonplot {

TSetup::TSetup(TMain& main, UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_main(main),
      m_dialogs(dialogs) {
  setObjectName(QStringLiteral("Setup"));
  setWindowTitle(QStringLiteral("Settings"));
  setFont(UiFont());
  setFixedSize(241, 273);

  QGroupBox* switches = MakeGroup(QStringLiteral("DiagramSettings"), QStringLiteral("Diagram Settings"), 8, 8, 105, 225, this);
  struct Check {
    const char* name;
    const char* caption;
  };
  const Check checks[8] = {{"HzLabel", "Hz Label"},     {"HzScale", "Hz Scale"},     {"dBLabel", "dB Label"},
                           {"dBScale", "dB Scale"},     {"PhaseLabel", "Deg. Label"}, {"PhaseScale", "Deg. Scale"},
                           {"ZLabel", "Ohm Label"},     {"ZScale", "Ohm Scale"}};
  DiagramSwitches& sw = m_main.state().Switches;
  for (int i = 0; i < 8; ++i) {
    auto* box = new QCheckBox(QString::fromLatin1(checks[i].caption), switches);
    box->setObjectName(QString::fromLatin1(checks[i].name));
    box->setGeometry(16, 24 + 24 * i, 73, 17);
    box->setChecked(sw[i] != 0);
    m_checks[static_cast<std::size_t>(i)] = box;
  }
  for (int pair = 0; pair < 4; ++pair)
    m_checks[static_cast<std::size_t>(2 * pair + 1)]->setEnabled(m_checks[static_cast<std::size_t>(2 * pair)]->isChecked());
  for (QCheckBox* box : m_checks) connect(box, &QCheckBox::toggled, this, &TSetup::CheckClick);

  QGroupBox* colors = MakeGroup(QStringLiteral("ColorBox"), QStringLiteral("Colors"), 120, 8, 113, 153, this);
  const char* captions[5] = {"Backgroung", "dB Grid", "Text Label", "deg Grid", "Ohm Grid"};
  const DiagramColors& c = m_main.state().Colors;
  const TColor start[5] = {c.BackgroundColor, c.DbGridColor, c.TextLabelColor, c.DegGridColor, c.OhmGridColor};
  for (int i = 0; i < 5; ++i) {
    auto* panel = new ColorPanel(QString(), colors);
    panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
    panel->setGeometry(16, 24 + 24 * i, 17, 17);
    panel->setColor(start[i]);
    connect(panel, &ColorPanel::clicked, this, [this, panel] { PanelClick(panel); });
    m_panels[static_cast<std::size_t>(i)] = panel;
    auto* label = new QLabel(QString::fromLatin1(captions[i]), colors);
    label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    label->move(40, 26 + 24 * i);
    label->adjustSize();
  }

  QGroupBox* phase = MakeGroup(QStringLiteral("GroupBox1"), QStringLiteral("Phase Diagram"), 120, 168, 113, 65, this);
  m_pixel = new QRadioButton(QStringLiteral("Pixel"), phase);
  m_pixel->setObjectName(QStringLiteral("Pixel"));
  m_pixel->setGeometry(16, 16, 65, 17);
  m_dotLine = new QRadioButton(QStringLiteral("Dot Line"), phase);
  m_dotLine->setObjectName(QStringLiteral("DotLine"));
  m_dotLine->setGeometry(16, 40, 65, 17);
  (sw.PhasePixels ? m_pixel : m_dotLine)->setChecked(true);
  connect(m_pixel, &QRadioButton::toggled, this, [this](bool on) { if (on) PixelClick(); });
  connect(m_dotLine, &QRadioButton::toggled, this, [this](bool on) { if (on) DotLineClick(); });

  QPushButton* defaults = MakeButton(QStringLiteral("DefaultButton"), QStringLiteral("Default"), 24, 240, 75, 25, this);
  connect(defaults, &QPushButton::clicked, this, &TSetup::DefaultButtonClick);
  QPushButton* closeButton = MakeButton(QStringLiteral("Close"), QStringLiteral("Close"), 136, 240, 83, 25, this);
  connect(closeButton, &QPushButton::clicked, this, &TSetup::CloseClick);
  UseCompactMarks(this);
}

void TSetup::CheckClick() {
  for (int pair = 0; pair < 4; ++pair)
    m_checks[static_cast<std::size_t>(2 * pair + 1)]->setEnabled(m_checks[static_cast<std::size_t>(2 * pair)]->isChecked());
  DiagramSwitches& sw = m_main.state().Switches;
  for (int i = 0; i < 8; ++i) sw[i] = m_checks[static_cast<std::size_t>(i)]->isChecked() ? 1 : 0;
  m_main.Draw_Box();
}

void TSetup::PixelClick() {
  m_main.state().Switches.PhasePixels = 1;
  m_main.Draw_Box();
}

void TSetup::DotLineClick() {
  m_main.state().Switches.PhasePixels = 0;
  m_main.Draw_Box();
}

void TSetup::PanelClick(ColorPanel* panel) {
  const std::optional<TColor> chosen = m_dialogs.ChooseColor(this, m_lastChosen);
  if (!chosen) return;
  m_lastChosen = *chosen;
  panel->setColor(*chosen);
  CopyColorsToMain();
  m_main.Draw_Box();
}

void TSetup::DefaultButtonClick() {
  const TColor defaults[5] = {0xFFFFFF, 0x808080, 0x000000, 0x0000FF, 0x800080};
  for (int i = 0; i < 5; ++i) m_panels[static_cast<std::size_t>(i)]->setColor(defaults[i]);
  CopyColorsToMain();
  m_main.Draw_Box();
}

void TSetup::CloseClick() { hide(); }

void TSetup::CopyColorsToMain() {
  DiagramColors& c = m_main.state().Colors;
  c.BackgroundColor = m_panels[0]->color();
  c.DbGridColor = m_panels[1]->color();
  c.TextLabelColor = m_panels[2]->color();
  c.DegGridColor = m_panels[3]->color();
  c.OhmGridColor = m_panels[4]->color();
}

}  // namespace tonplot
