#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <vector>

#include "support/main_window_fixture.h"
#include "ui/widgets/window_style.h"
#include "ui/windows/tsettings.h"
#include "ui/windows/tsetup.h"

namespace tonplot {
namespace {

// Room between the text and what stands next to it.
constexpr int Spare = 2;

// The width a control's style gives its text, as the control lays it out.
int TextRoom(QWidget* w) {
  QStyle* style = w->style();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    QStyleOptionFrame o;
    o.initFrom(edit);
    o.rect = edit->rect();
    o.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, edit);
    const QRect contents = style->subElementRect(QStyle::SE_LineEditContents, &o, edit);
    // QLineEdit keeps 2 px on each side of its text inside the contents.
    return contents.marginsRemoved(edit->textMargins()).width() - 2 * 2;
  }
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    QStyleOptionComboBox o;
    o.initFrom(combo);
    o.rect = combo->rect();
    // The label starts 1 px inside the edit field, which ends where the arrow button begins.
    return style->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, combo).width() - 1;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    QStyleOptionButton o;
    o.initFrom(button);
    o.rect = button->rect();
    o.text = button->text();
    const QStyle::SubElement contents = qobject_cast<QCheckBox*>(w)      ? QStyle::SE_CheckBoxContents
                                        : qobject_cast<QRadioButton*>(w) ? QStyle::SE_RadioButtonContents
                                                                         : QStyle::SE_PushButtonContents;
    return style->subElementRect(contents, &o, button).width();
  }
  if (auto* group = qobject_cast<QGroupBox*>(w)) {
    QStyleOptionGroupBox o;
    o.initFrom(group);
    o.rect = group->rect();
    o.text = group->title();
    o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    o.textAlignment = group->alignment();
    const QRect title = style->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, group);
    // The title keeps as much room from the right end of the frame as from its left end.
    return group->width() - 2 * title.left();
  }
  auto* label = qobject_cast<QLabel*>(w);
  return label ? label->contentsRect().width() : 0;
}

QString Caption(QWidget* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  return {};
}

struct Control {
  const char* name;
  QRect designed;                        // a plain label's width and height are its text's
  std::vector<const char*> texts;        // the longest texts it shows besides its caption
  const char* rightNeighbour = nullptr;  // a plain label must end 2 px before this control
};

class TextFit : public testing::MainWindowTest {
 protected:
  // Each control has its designed place and size, and its caption and each of its texts fit it
  // with 2 px to spare. Every captioned control and every field of the window is in the list, but
  // for the names that start with one of `elsewhere`.
  void Check(QWidget* window, const std::vector<Control>& controls, const std::vector<const char*>& elsewhere) {
    QStringList listed;
    for (const Control& c : controls) listed << QString::fromLatin1(c.name);
    for (QWidget* w : window->findChildren<QWidget*>()) {
      const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
      if (w->window() != window || w->objectName().isEmpty() || (!field && Caption(w).isEmpty())) continue;
      if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QGroupBox*>(w) && !field)
        continue;
      const bool exempt = std::any_of(elsewhere.begin(), elsewhere.end(), [&](const char* prefix) {
        return w->objectName().startsWith(QLatin1String(prefix));
      });
      EXPECT_TRUE(exempt || listed.contains(w->objectName())) << "not measured: " << w->objectName().toStdString();
    }
    for (const Control& c : controls) {
      SCOPED_TRACE(c.name);
      auto* w = window->findChild<QWidget*>(QString::fromLatin1(c.name));
      ASSERT_NE(w, nullptr);
      std::vector<QString> texts;
      if (!Caption(w).isEmpty()) texts.push_back(Caption(w));
      for (const char* t : c.texts) texts.push_back(QString::fromUtf8(t));
      if (auto* combo = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < combo->count(); ++i) texts.push_back(combo->itemText(i));
      ASSERT_FALSE(texts.empty());

      const bool plainLabel = qobject_cast<QLabel*>(w) && static_cast<QLabel*>(w)->frameWidth() == 0;
      EXPECT_EQ(w->pos(), c.designed.topLeft());
      if (!plainLabel) {
        EXPECT_EQ(w->size(), c.designed.size());
      }
      EXPECT_EQ(w->font().family(), UiFont().family());
      const QFontMetrics fm(w->font());
      for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        if (!plainLabel) {
          EXPECT_LE(fm.horizontalAdvance(t) + Spare, TextRoom(w));
          continue;
        }
        // A label ends 2 px before its neighbour, or before the frame of its group.
        int limit = w->parentWidget()->width() - 1;
        if (c.rightNeighbour) {
          auto* next = w->parentWidget()->findChild<QWidget*>(QString::fromLatin1(c.rightNeighbour));
          ASSERT_NE(next, nullptr);
          limit = next->x();
        }
        EXPECT_LE(w->x() + fm.horizontalAdvance(t) + Spare, limit);
        EXPECT_LE(fm.height(), w->height());
      }
    }
  }
};

TEST_F(TextFit, MainWindow) {
  std::vector<Control> controls = {
      {"FrequencyBox", {8, 328, 89, 153}, {}},
      {"ImpedanceBox", {104, 328, 89, 153}, {}},
      {"RangeBox", {200, 328, 121, 153}, {}},
      {"LabelFmin", {12, 28, 0, 0}, {}, "Edit1"},
      {"Edit1", {56, 24, 41, 17}, {"50000"}},
      {"LabelHzmin", {100, 28, 0, 0}, {}},
      {"LabelFmax", {12, 60, 0, 0}, {}, "Edit2"},
      {"Edit2", {56, 56, 41, 17}, {"50000"}},
      {"LabelHzmax", {100, 60, 0, 0}, {}},
      {"LabelRange", {12, 92, 0, 0}, {}, "Edit3"},
      {"Edit3", {72, 88, 25, 17}, {"100"}},
      {"LabeldB", {100, 92, 0, 0}, {}},
      {"LabelZmax", {12, 124, 0, 0}, {}, "Edit4"},
      {"Edit4", {72, 120, 25, 17}, {"300"}},
      {"LabelOhm", {100, 124, 0, 0}, {}},
      {"GroupBox2", {328, 328, 105, 153}, {}},
      {"Button3", {16, 112, 25, 25}, {}},
      {"DiagramSetup", {440, 336, 97, 25}, {}},
      {"Copy_to_Clip", {440, 368, 97, 25}, {}},
      {"Cursor_box", {544, 328, 97, 121}, {}},
      // The read-outs at the ends of the scales.
      {"Freq", {16, 24, 65, 17}, {"50000.0 Hz", "19887.0 Hz"}},
      {"Mag", {16, 48, 65, 17}, {"-100.0 dB", "-180.0 dB"}},
      {"Phase", {16, 72, 65, 17}, {"-180 deg"}},
      {"Imp", {16, 96, 65, 17}, {"300.0 Ohm"}},
      {"Exit_Button", {544, 456, 97, 25}, {}},
  };
  static const char* const panels[12] = {"Panel1", "Panel2", "Panel3", "Panel4",  "Panel5",  "Panel6",
                                         "Panel7", "Panel8", "Panel9", "Panel10", "Panel11", "Panel12"};
  for (int i = 0; i < 12; ++i) controls.push_back({panels[i], {8 + 24 * (i % 4), 24 + 24 * (i / 4), 17, 17}, {}});
  Check(&main(), controls,
        // The comment labels have their own tests; the slot settings buttons show a symbol.
        {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9", "SetFRD", "SetZMA"});
}

TEST_F(TextFit, SettingsWindow) {
  Check(main().settings(),
        {
            {"RangeBox", {8, 8, 129, 185}, {}},
            {"LabelFMin", {12, 28, 0, 0}, {}, "EditFmin"},
            {"EditFmin", {56, 24, 41, 17}, {"50000"}},
            {"Label16", {100, 28, 0, 0}, {}},
            {"LabelFmax", {12, 60, 0, 0}, {}, "EditFmax"},
            {"EditFmax", {56, 56, 41, 17}, {"50000"}},
            {"Label17", {100, 60, 0, 0}, {}},
            {"LabelOffset", {12, 92, 0, 0}, {}, "Offset"},
            // The arrows and an accepted value print one decimal between -100 and 100.
            {"Offset", {56, 88, 41, 17}, {"-100.0", "-99.5", "100.0"}},
            {"Label21", {100, 92, 0, 0}, {}},
            {"LabelSmoon", {12, 124, 0, 0}, {}, "Smoon"},
            {"Smoon", {56, 120, 57, 21}, {}},
            {"ClearButton", {24, 152, 81, 25}, {}},
            {"ColorBox", {144, 8, 129, 73}, {}},
            {"Label1", {40, 24, 0, 0}, {}},
            {"Label2", {40, 48, 0, 0}, {}},
            {"EditBox", {144, 88, 129, 105}, {}},
            {"CheckEditMag", {16, 24, 97, 17}, {}},
            {"CheckEditPhase", {16, 48, 97, 17}, {}},
            {"SaveLabel", {16, 84, 0, 0}, {}, "SaveButton"},
            {"ShowBox", {8, 200, 105, 89}, {}},
            {"CheckMag", {16, 16, 73, 17}, {}},
            {"CheckPhase", {16, 40, 73, 17}, {}},
            {"CheckLegend", {16, 64, 73, 17}, {}},
            {"LegendBox", {120, 200, 153, 57}, {}},
            {"Button1", {152, 264, 89, 25}, {}},
        },
        // The legend field holds free text of any length, which it scrolls.
        {"Legend"});
}

TEST_F(TextFit, DiagramSettingsDialog) {
  Check(main().setup(),
        {
            {"DiagramSettings", {8, 8, 105, 225}, {}},
            {"HzLabel", {16, 24, 73, 17}, {}},
            {"HzScale", {16, 48, 73, 17}, {}},
            {"dBLabel", {16, 72, 73, 17}, {}},
            {"dBScale", {16, 96, 73, 17}, {}},
            {"PhaseLabel", {16, 120, 73, 17}, {}},
            {"PhaseScale", {16, 144, 73, 17}, {}},
            {"ZLabel", {16, 168, 73, 17}, {}},
            {"ZScale", {16, 192, 73, 17}, {}},
            {"ColorBox", {120, 8, 113, 153}, {}},
            {"Label1", {40, 26, 0, 0}, {}},
            {"Label2", {40, 50, 0, 0}, {}},
            {"Label3", {40, 74, 0, 0}, {}},
            {"Label4", {40, 98, 0, 0}, {}},
            {"Label5", {40, 122, 0, 0}, {}},
            {"GroupBox1", {120, 168, 113, 65}, {}},
            {"Pixel", {16, 16, 65, 17}, {}},
            {"DotLine", {16, 40, 65, 17}, {}},
            {"DefaultButton", {24, 240, 75, 25}, {}},
            {"Close", {136, 240, 83, 25}, {}},
        },
        {});
}

// The lowest row with dark ink inside `area` of the picture, or -1.
int LowestInk(const QImage& img, const QRect& area) {
  for (int y = area.bottom(); y >= area.top(); --y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(img.pixel(x, y)) < 110) return y;
  return -1;
}

// A field's digits stand on the same baseline as the unit label beside it.
TEST_F(TextFit, FieldTextsLineUpWithTheirLabels) {
  const struct {
    QWidget* window;
    const char* edit;
    const char* unit;
  } rows[] = {
      {&main(), "Edit1", "LabelHzmin"},
      {&main(), "Edit2", "LabelHzmax"},
      {&main(), "Edit3", "LabeldB"},
      {&main(), "Edit4", "LabelOhm"},
      {main().settings(), "EditFmin", "Label16"},
      {main().settings(), "EditFmax", "Label17"},
      {main().settings(), "Offset", "Label21"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.edit);
    auto* edit = r.window->findChild<QLineEdit*>(QString::fromLatin1(r.edit));
    auto* unit = r.window->findChild<QLabel*>(QString::fromLatin1(r.unit));
    ASSERT_TRUE(edit && unit);
    ASSERT_EQ(edit->parentWidget(), unit->parentWidget());
    ASSERT_FALSE(edit->text().isEmpty());
    const QImage group = edit->parentWidget()->grab().toImage();
    // Inside the field's frame only.
    const int fieldInk = LowestInk(group, edit->geometry().adjusted(2, 2, -2, -2));
    const int unitInk = LowestInk(group, unit->geometry());
    ASSERT_GE(fieldInk, 0);
    EXPECT_EQ(fieldInk, unitInk);
  }
}

}  // namespace
}  // namespace tonplot
