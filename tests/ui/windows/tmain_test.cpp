/*
 * Runs the main window through its start, file loading, menu and button commands, and cursor
 * read-outs. Dialog answers are queued in the fixture before a click or a menu trigger, and the
 * test then compares the state, the indicators and comment labels, canvas pixels, recorded
 * messages and the bytes of the settings file. The tests work in the fixture's working directory,
 * where Kurvex.ini and the test files are written and read. A red pixel placed on the canvas shows
 * whether a command redrew the diagram.
 */
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/diagram/axis_mapping.h"
#include "support/main_window_fixture.h"
#include "ui/widgets/color_panel.h"
#include "ui/widgets/indicator_square.h"
#include "ui/windows/diagram_view.h"
#include "ui/windows/tabout.h"
#include "ui/windows/tsetup.h"

namespace tonplot {
namespace {

using testing::MainWindowTest;

const QString OpenFilter = QStringLiteral("Default|*.txt; *.zma; *.frd|All files|*.*");
// The plot rows of the default geometry.
constexpr int PlotTop = 30;
constexpr int PlotBottom = 262;

// Builds the exact bytes expected in Kurvex.ini: the section line, then one UTF-8 path per line in
// the given order. Every line ends with two carriage returns and a line feed, and the comparison
// is byte for byte, so the line ends and the order of the paths both count.
QByteArray SettingsText(const QStringList& paths) {
  QByteArray text = "[Recent File List]\r\r\n";
  for (const QString& p : paths) text += p.toUtf8() + "\r\r\n";
  return text;
}

class StartUpTest : public MainWindowTest {};

// The comment labels stand 24 pixels apart from y = 64, so the third one is at 112. Their text is
// set from the start, but they stay hidden until a load shows them.
TEST_F(StartUpTest, FieldsLabelsIndicatorsAndSize) {
  const char* edits[] = {"Edit1", "Edit2", "Edit3", "Edit4"};
  const char* texts[] = {"20", "20000", "40", "40"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(child<QLineEdit>(edits[i])->text(), QString::fromLatin1(texts[i]));

  for (int i = 0; i < SlotCount; ++i) {
    SCOPED_TRACE(i);
    QLabel* label = commentLabel(i);
    EXPECT_EQ(label->objectName(), QStringLiteral("Label%1").arg(i + 1));
    EXPECT_EQ(label->text(), QStringLiteral("Комментарий"));
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(label->parentWidget(), clientArea());
    EXPECT_EQ(label->pos(), QPoint(80, 64 + 24 * i));
    EXPECT_EQ(indicatorColor(i), clGray);
    EXPECT_EQ(indicator(i)->objectName(), QStringLiteral("Shape%1").arg(i + 1));
    EXPECT_EQ(indicator(i)->size(), QSize(9, 9));
  }

  EXPECT_EQ(main().windowTitle(), QStringLiteral("Tonplot v3.0"));
  EXPECT_EQ(clientArea()->size(), QSize(650, 488));
  EXPECT_EQ(image()->geometry(), QRect(10, 10, 629, 301));
  EXPECT_EQ(canvas().Width(), 629);
  EXPECT_EQ(canvas().Height(), 301);
  // Fixed size and no maximise button.
  EXPECT_EQ(main().minimumSize(), main().maximumSize());
  EXPECT_FALSE(main().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(main().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

// These values hold for an empty diagram: loading an impedance moves the left margin, and loading
// a response can raise the top of the dB scale.
TEST_F(StartUpTest, TheFirstRedrawHasHappenedAndNothingWasWritten) {
  EXPECT_EQ(state().Geometry.MarginLeft, 34);
  EXPECT_DOUBLE_EQ(state().DbScaleTop, 2.0);
  // The plot border is drawn in the dB grid colour, and the view shows what the canvas holds.
  EXPECT_EQ(canvas().Pixel(34, 100), state().Colors.DbGridColor);
  // Reads the picture the widget holds, so a canvas that was drawn but not passed on to the view
  // would be caught here.
  EXPECT_EQ(WindowTestAccess::picture(*image()).pixel(34, 100), qRgb(0x80, 0x80, 0x80));
  EXPECT_TRUE(recent().entries.empty());
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("Kurvex.ini"))));
  EXPECT_EQ(QFile::decodeName(QByteArray::fromStdString(startDirectory())), QDir::currentPath());
}

TEST_F(StartUpTest, ControlsCarryTheirCaptions) {
  const struct {
    const char* name;
    const char* caption;
  } captions[] = {
      {"DiagramSetup", "Diagram Settings"},
      {"Copy_to_Clip", "Copy to Clipboard"},
      {"Exit_Button", "Exit"},
      {"Button3", "="},
      {"Freq", "Frequency"},
      {"Mag", "Magnitude"},
      {"Phase", "Phase"},
      {"Imp", "Impedance"},
      {"LabelFmin", "Fmin = "},
      {"LabelFmax", "Fmax = "},
      {"LabelRange", "Range = "},
      {"LabelZmax", "Z max = "},
      {"LabelHzmin", "Hz"},
      {"LabelHzmax", "Hz"},
      {"LabeldB", "dB"},
      {"FrequencyBox", "Frequency RD"},
      {"ImpedanceBox", "Impedance RD"},
      {"RangeBox", "Data Range"},
      {"GroupBox2", "FRD Calculator"},
      {"Cursor_box", "Cursor position"},
  };
  for (const auto& c : captions) {
    SCOPED_TRACE(c.name);
    QWidget* w = child<QWidget>(c.name);
    ASSERT_NE(w, nullptr);
    // Stays empty for a widget that is none of the three kinds, which then fails the comparison.
    QString text;
    if (auto* b = qobject_cast<QPushButton*>(w)) text = b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
    EXPECT_EQ(text, QString::fromUtf8(c.caption));
  }
  EXPECT_EQ(child<QLabel>("LabelOhm")->text(), QString(QChar(0x03A9)));
  // One character per panel, by index: Panel1 to Panel4 show 1 to 4, Panel5 to Panel8 show +, -, /
  // and x, and Panel9 to Panel12 show 1 to 4 again.
  const char* calc = "1234+-/x1234";
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(calcPanel(i)->objectName(), QStringLiteral("Panel%1").arg(i + 1));
    EXPECT_EQ(calcPanel(i)->text(), QString(QLatin1Char(calc[i])));
  }
  for (int i = 0; i < SlotCount; ++i) EXPECT_EQ(setButton(i)->text(), QString(QChar(0x2611)));
  EXPECT_EQ(setButton(ResultSlot)->objectName(), QStringLiteral("SetFRDResult"));
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(loadButton(i)->icon().isNull());

  // The captions as shown: a '&' marks the next letter as the item's key and is not shown.
  const auto shown = [](QString text) { return text.remove(QLatin1Char('&')); };
  const struct {
    const char* name;
    const char* caption;
  } items[] = {{"FSlot1", "Slot1"},
               {"FSlot4", "Slot4"},
               {"ZSlot1", "Slot1"},
               {"ZSlot4", "Slot4"},
               {"ImportFRD1", "Import FRD..."},
               {"ImportZMA1", "Import ZMA..."},
               {"SavePicture1", "Save Picture..."},
               {"Exit1", "Exit"},
               {"ViewerHelp", "View Help"},
               {"About1", "About"}};
  for (const auto& item : items)
    EXPECT_EQ(shown(child<QAction>(item.name)->text()), QString::fromLatin1(item.caption)) << item.name;
  EXPECT_EQ(shown(child<QMenu>("OpenFRD1")->title()), QStringLiteral("Load FRD..."));
  EXPECT_EQ(shown(child<QMenu>("OpenZMA1")->title()), QStringLiteral("Load ZMA..."));
}

// Text that does not fit is cut off on screen; every caption of the three windows must fit.
TEST_F(StartUpTest, EveryCaptionFitsItsControl) {
  const QList<QWidget*> windowsToCheck = {&main(), main().setup(), main().about()};
  for (QWidget* window : windowsToCheck) {
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
      // findChildren also descends into dialogs owned by the main window, so controls belonging to
      // another window are skipped here and measured with their own window.
      if (b->text().isEmpty() || b->window() != window) continue;
      SCOPED_TRACE(b->objectName().toStdString());
      EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 4, b->width());
    }
    // Check boxes and radio buttons are found through their common base class. Their size hint is
    // used because it includes the mark beside the text, which the text width alone would miss.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
      if ((!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b)) || b->window() != window) continue;
      SCOPED_TRACE(b->objectName().toStdString());
      EXPECT_LE(b->sizeHint().width(), b->width());
      EXPECT_LE(b->fontMetrics().height(), b->height());
    }
    for (QLabel* l : window->findChildren<QLabel*>()) {
      if (l->text().isEmpty() || l->window() != window) continue;
      SCOPED_TRACE(l->objectName().toStdString());
      // The frame takes its width on both sides, so a one-pixel frame costs the text two pixels.
      EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->frameWidth(), l->width());
      EXPECT_LE(l->fontMetrics().height(), l->height() + 2);
    }
  }
  // The longest read-out a panel shows.
  QLabel* freq = child<QLabel>("Freq");
  // The long text is measured directly, because at the start the panel shows only the shorter
  // caption "Frequency".
  EXPECT_LE(freq->fontMetrics().horizontalAdvance(QStringLiteral("20000.0 Hz")) + 2 * freq->frameWidth(),
            freq->width());
  QLabel* imp = child<QLabel>("Imp");
  EXPECT_LE(imp->fontMetrics().horizontalAdvance(QStringLiteral("300.0 Ohm")) + 2 * imp->frameWidth(), imp->width());
}

class StartUpWithSettingsTest : public MainWindowTest {
  // The settings file has to exist before the windows are built, since the recent list is read at
  // start-up; writing it in the test body would be too late.
  void BeforeWindows() override {
    writeFile(QStringLiteral("Kurvex.ini"), "[Recent File List]\r\r\n/a/one.frd\r\r\n/b/two.zma\r\r\n");
  }
};

// The order of the file is kept, and the two paths are listed as they stand.
TEST_F(StartUpWithSettingsTest, TheSettingsFileOfTheWorkingDirectoryIsRead) {
  EXPECT_EQ(recent().entries, (std::vector<std::string>{"/a/one.frd", "/b/two.zma"}));
}

class LoadTest : public MainWindowTest {};

TEST_F(LoadTest, AFrdThroughItsButton) {
  // Worked out before the load and used again after it, which is valid because this load leaves
  // the horizontal mapping alone. The check that the curve's colour is absent from this column
  // makes the later check for it meaningful.
  const int x1k = ToPixel(FrequencyToX(state(), 1000.0));
  const TColor magColor = state().Slots[1].MagColor;
  ASSERT_FALSE(ColumnHasColor(x1k, PlotTop, PlotBottom, magColor));

  const QString file = RealFixture("F144OB.frd");
  // The answer must be queued before the click, because the dialog is asked for the file while the
  // click is handled.
  dialogs.openAnswers = {file};
  QTest::mouseClick(child<QPushButton>("LoadFRD2"), Qt::LeftButton);

  EXPECT_EQ(dialogs.openFilters, std::vector<QString>{OpenFilter});
  EXPECT_TRUE(dialogs.messages.empty());
  const ResponseSlot& slot = state().Slots[1];
  EXPECT_EQ(slot.Loaded, 1);
  EXPECT_EQ(slot.Kind, kKindFrd);
  EXPECT_EQ(indicatorColor(1), clLime);
  // The square shows it: lime inside a one-pixel white border.
  const QImage square = indicator(1)->grab().toImage();
  EXPECT_EQ(square.pixelColor(0, 0), QColor(Qt::white));
  EXPECT_EQ(square.pixelColor(8, 4), QColor(Qt::white));
  EXPECT_EQ(square.pixelColor(1, 1), QColor(0x00, 0xFF, 0x00));
  EXPECT_EQ(square.pixelColor(7, 7), QColor(0x00, 0xFF, 0x00));
  QLabel* label = commentLabel(1);
  EXPECT_FALSE(label->isHidden());
  EXPECT_EQ(label->text(), QStringLiteral("F144OB.frd"));
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x99));
  // The label has to be resized to the new name, or a name longer than the first text would be cut
  // off.
  EXPECT_EQ(label->width(), label->sizeHint().width());
  // The diagram settings window, first built here, shows the switch the load turned on.
  EXPECT_TRUE(dBLabelBox()->isChecked());
  EXPECT_TRUE(main().setup()->checkBox(3)->isEnabled()) << "dB Scale follows its label";
  EXPECT_EQ(state().Switches.DbLabelOn, 1);
  // The curve is on the diagram, the scale top follows the response's peak.
  EXPECT_TRUE(ColumnHasColor(x1k, PlotTop, PlotBottom, magColor));
  EXPECT_GT(state().DbScaleTop, 2.0);
  EXPECT_EQ(readFile(QStringLiteral("Kurvex.ini")), SettingsText({file}));
}

// Here the boxes of the settings dialog are fetched before the load, so an already built dialog
// has to follow the switch; the FRD test covers a dialog built afterwards.
TEST_F(LoadTest, AZmaThroughTheMenuSwitchesTheOhmScaleOn) {
  QCheckBox* zLabel = zLabelBox();
  QCheckBox* zScale = main().setup()->checkBox(7);
  ASSERT_FALSE(zLabel->isChecked());
  ASSERT_FALSE(zScale->isEnabled());

  dialogs.openAnswers = {RealFixture("F144W.zma")};
  child<QAction>("ZSlot2")->trigger();

  // The impedance slots follow the four response slots, so the second ZMA menu item fills index 5.
  EXPECT_EQ(state().Slots[5].Loaded, 1);
  EXPECT_EQ(state().Slots[5].Kind, kKindZma);
  EXPECT_EQ(indicatorColor(5), clLime);
  EXPECT_EQ(commentLabel(5)->text(), QStringLiteral("F144W.zma"));
  EXPECT_FALSE(commentLabel(5)->isHidden());
  EXPECT_TRUE(zLabel->isChecked());
  EXPECT_TRUE(zScale->isEnabled());
  EXPECT_EQ(state().Switches.ZLabelOn, 1);
  // dB and ohm labels side by side move the plot's left border.
  EXPECT_EQ(state().Geometry.MarginLeft, 64);
  // Computed only now, because the wider margin has shifted the columns.
  const int x1k = ToPixel(FrequencyToX(state(), 1000.0));
  EXPECT_TRUE(ColumnHasColor(x1k, PlotTop, PlotBottom, state().Slots[5].MagColor));
}

// The first and last item of each menu are tried, which shows an item wired to the wrong index.
TEST_F(LoadTest, EachMenuItemLoadsItsOwnSlot) {
  const struct {
    const char* item;
    int slot;
    const char* fixture;
  } cases[] = {
      {"FSlot1", 0, "F144OB.frd"}, {"FSlot4", 3, "F144OB.frd"}, {"ZSlot1", 4, "F144W.zma"}, {"ZSlot4", 7, "F144W.zma"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    dialogs.openAnswers = {RealFixture(c.fixture)};
    child<QAction>(c.item)->trigger();
    EXPECT_EQ(state().Slots[static_cast<std::size_t>(c.slot)].Loaded, 1);
    EXPECT_EQ(indicatorColor(c.slot), clLime);
  }
  // Loaded is 1 for a filled slot, so a sum of 4 shows that no further slot was filled along the
  // way.
  int loaded = 0;
  for (const ResponseSlot& s : state().Slots) loaded += s.Loaded;
  EXPECT_EQ(loaded, 4);
}

TEST_F(LoadTest, ACancelledDialogOnlyRedraws) {
  canvas().SetPixel(300, 100, clRed);
  // An empty optional stands for a cancelled dialog.
  dialogs.openAnswers = {std::nullopt};
  QTest::mouseClick(child<QPushButton>("LoadFRD3"), Qt::LeftButton);

  EXPECT_NE(canvas().Pixel(300, 100), clRed);
  EXPECT_EQ(state().Slots[2].Loaded, 0);
  EXPECT_EQ(state().Slots[2].Kind, kKindFrd);
  EXPECT_EQ(indicatorColor(2), clGray);
  EXPECT_TRUE(commentLabel(2)->isHidden());
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("Kurvex.ini"))));
}

// Unlike a cancelled dialog, a file that cannot be opened leaves the picture as it is, so the red
// pixel must survive. The file is not added to the recent list either.
TEST_F(LoadTest, AMissingFileIsReportedAndNothingRedrawn) {
  canvas().SetPixel(300, 100, clRed);
  dialogs.openAnswers = {path(QStringLiteral("absent.frd"))};
  QTest::mouseClick(child<QPushButton>("LoadFRD1"), Qt::LeftButton);

  EXPECT_EQ(dialogs.messages, std::vector<QString>{QStringLiteral("Не удается открыть файл")});
  EXPECT_EQ(canvas().Pixel(300, 100), clRed);
  EXPECT_EQ(state().Slots[0].Loaded, 0);
  EXPECT_EQ(indicatorColor(0), clGray);
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("Kurvex.ini"))));
}

TEST_F(LoadTest, ALineErrorEmptiesTheSlotAndShowsItEmpty) {
  const QString good = RealFixture("F144OB.frd");
  const QString bad = writeFile(QStringLiteral("bad.frd"), "Freq Mag Phase\n100 -3 10\n20,5 -3 10\n");
  dialogs.openAnswers = {good, bad};
  QPushButton* button = child<QPushButton>("LoadFRD1");
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_EQ(state().Slots[0].Loaded, 1);
  // Placed after the good load, whose own redraw would have wiped it.
  canvas().SetPixel(300, 100, clRed);

  QTest::mouseClick(button, Qt::LeftButton);

  const QString expected = QStringLiteral("Ошибка в 2-й строке\n") + QString(37, QLatin1Char(' ')) +
                           QStringLiteral("Файл имеет некорректный формат");
  EXPECT_EQ(dialogs.messages, std::vector<QString>{expected});
  EXPECT_EQ(state().Slots[0].Loaded, 0);
  EXPECT_EQ(indicatorColor(0), clGray);
  // Neither the label nor the diagram goes on showing the earlier file.
  EXPECT_TRUE(commentLabel(0)->isHidden());
  EXPECT_NE(canvas().Pixel(300, 100), clRed);
  const int x1k = ToPixel(FrequencyToX(state(), 1000.0));
  EXPECT_FALSE(ColumnHasColor(x1k, PlotTop, PlotBottom, state().Slots[0].MagColor));
  // The file was listed before its points were read.
  EXPECT_EQ(readFile(QStringLiteral("Kurvex.ini")), SettingsText({bad, good}));
}

TEST_F(LoadTest, AFileWithoutAPointIsRefusedAsALineErrorIs) {
  // Two columns without phase: no line holds three numbers, so no flat line at the last level.
  const QString good = RealFixture("F144OB.frd");
  const QString flat = writeFile(QStringLiteral("two-columns.frd"), "Freq dB\n20 70\n1000 80\n20000 75\n");
  // The good file goes first, so the test also shows that the refused file clears what the slot
  // already held.
  dialogs.openAnswers = {good, flat};
  QPushButton* button = child<QPushButton>("LoadFRD1");
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_EQ(state().Slots[0].Loaded, 1);

  QTest::mouseClick(button, Qt::LeftButton);

  const QString expected = QStringLiteral("В файле нет ни одной точки\n") + QString(37, QLatin1Char(' ')) +
                           QStringLiteral("Файл имеет некорректный формат");
  EXPECT_EQ(dialogs.messages, std::vector<QString>{expected});
  EXPECT_EQ(state().Slots[0].Loaded, 0);
  EXPECT_TRUE(state().Slots[0].Magnitudes.empty());
  EXPECT_EQ(indicatorColor(0), clGray);
  EXPECT_TRUE(commentLabel(0)->isHidden());
  const int x1k = ToPixel(FrequencyToX(state(), 1000.0));
  EXPECT_FALSE(ColumnHasColor(x1k, PlotTop, PlotBottom, state().Slots[0].MagColor));
}

// The fifth load goes into slot 0 again, since 4 % 4 is 0. The list then holds m5, m4, m3 and m2,
// and m1 has dropped out. The check after the first load shows that the file is written at once
// and not only at the end.
TEST_F(LoadTest, TheSettingsFileKeepsTheLastFourNewestFirst) {
  QStringList files;
  for (int i = 1; i <= 5; ++i) files << copyFixture("F144OB.frd", QStringLiteral("m%1.frd").arg(i));
  for (int i = 0; i < 5; ++i) {
    dialogs.openAnswers = {files[i]};
    QTest::mouseClick(loadButton(i % 4), Qt::LeftButton);
    if (i == 0) {
      EXPECT_EQ(readFile(QStringLiteral("Kurvex.ini")), SettingsText({files[0]}));
    }
  }
  EXPECT_EQ(readFile(QStringLiteral("Kurvex.ini")), SettingsText({files[4], files[3], files[2], files[1]}));
}

// The name has to survive the dialog, the opening of the file, the label and the UTF-8 settings
// file. The label shows only the file name, while the settings file holds the full path.
TEST_F(LoadTest, ACyrillicFileNameWithSpaces) {
  const QString file = copyFixture("F144W.zma", QStringLiteral("Импеданс басовика 1.zma"));
  dialogs.openAnswers = {file};
  QTest::mouseClick(child<QPushButton>("LoadZMA1"), Qt::LeftButton);

  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(state().Slots[4].Loaded, 1);
  EXPECT_EQ(commentLabel(4)->text(), QStringLiteral("Импеданс басовика 1.zma"));
  EXPECT_EQ(readFile(QStringLiteral("Kurvex.ini")), SettingsText({file}));
}

class CommandsTest : public MainWindowTest {};

TEST_F(CommandsTest, ExitReleasesTheResponsesAndClosesTheWindow) {
  // The window must be shown first, or the later check that it is not visible would pass without
  // any closing.
  main().show();
  dialogs.openAnswers = {RealFixture("F144OB.frd")};
  QTest::mouseClick(loadButton(0), Qt::LeftButton);
  ASSERT_EQ(state().Slots[0].Loaded, 1);
  // Taken after the load, which writes the file itself, so that a difference can only come from
  // the exit.
  const QByteArray settingsBefore = readFile(QStringLiteral("Kurvex.ini"));

  QTest::mouseClick(child<QPushButton>("Exit_Button"), Qt::LeftButton);

  EXPECT_FALSE(main().isVisible());
  EXPECT_EQ(state().Slots[0].Loaded, 0);
  EXPECT_TRUE(state().Slots[0].Magnitudes.empty());
  // Nothing is written on exit.
  EXPECT_EQ(readFile(QStringLiteral("Kurvex.ini")), settingsBefore);
}

TEST_F(CommandsTest, TheExitMenuItemClosesTheWindow) {
  main().show();
  child<QAction>("Exit1")->trigger();
  EXPECT_FALSE(main().isVisible());
}

// Without a manual the command does nothing and gives no message. The second trigger finds the
// file written in between, so the lookup has to run again on every call and its result must not be
// remembered.
TEST_F(CommandsTest, HelpOpensTheManualOfTheWorkingDirectoryOnlyWhenItExists) {
  child<QAction>("ViewerHelp")->trigger();
  EXPECT_TRUE(dialogs.documents.empty());
  EXPECT_TRUE(dialogs.messages.empty());

  const QString manual = writeFile(QStringLiteral("manual.html"), "<html></html>");
  child<QAction>("ViewerHelp")->trigger();
  EXPECT_EQ(dialogs.documents, std::vector<QString>{manual});
}

TEST_F(CommandsTest, AboutShowsOneBoxThatAClickOnItsTextCloses) {
  main().show();
  QAction* about = child<QAction>("About1");
  about->trigger();
  TAbout* box = main().about();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->windowTitle(), QStringLiteral("О программе"));
  // At least as wide as its pictures need, and wider where its title needs it.
  EXPECT_GE(box->width(), 139);
  EXPECT_EQ(box->height(), 95);
  EXPECT_FALSE(box->isModal());
  // A second trigger while the box is open must reuse it, which the count of one child confirms.
  about->trigger();
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(main().findChildren<TAbout*>().size(), 1);

  auto* version = box->findChild<QLabel*>(QStringLiteral("Label2"));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->text(), QStringLiteral("Version 3.0"));
  EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Tonplot"));
  // A click on the label reaches the box.
  QTest::mouseClick(box, Qt::LeftButton, {}, version->geometry().center());
  EXPECT_FALSE(box->isVisible());
}

TEST_F(CommandsTest, DiagramSettingsShowsTheDialog) {
  main().show();
  // The dialog exists from this call on but stays hidden, so the click alone makes it visible.
  ASSERT_FALSE(main().setup()->isVisible());
  QTest::mouseClick(child<QPushButton>("DiagramSetup"), Qt::LeftButton);
  EXPECT_TRUE(main().setup()->isVisible());
}

class ReadOutTest : public MainWindowTest {};

TEST_F(ReadOutTest, MovingOverTheImageWritesThePanels) {
  main().show();
  QLabel* freq = child<QLabel>("Freq");
  QLabel* phase = child<QLabel>("Phase");
  QLabel* imp = child<QLabel>("Imp");

  // Row 146 is midway between the plot rows 30 and 262. With a scale top of 2 dB and a range of 40
  // dB that gives 2 - 20 = -18 dB, and 0 degrees in the middle of the phase scale. Column 316 is
  // close to the middle of the plot, where 20 Hz to 20 kHz on a logarithmic axis gives about 632
  // Hz. The impedance panel keeps its caption, as the ohm labels are off.
  QTest::mouseMove(image(), QPoint(316, 146));
  EXPECT_EQ(freq->text(), QStringLiteral("628.6 Hz"));
  EXPECT_EQ(child<QLabel>("Mag")->text(), QStringLiteral("-18.0 dB"));
  EXPECT_EQ(phase->text(), QStringLiteral("0 deg"));
  EXPECT_EQ(imp->text(), QStringLiteral("Impedance"));

  // Switching the phase labels off leaves the last phase shown.
  main().setup()->checkBox(4)->setChecked(false);
  // Row 30 is the top of the plot, where the phase would no longer read 0, so the unchanged text
  // shows that the panel was not written.
  QTest::mouseMove(image(), QPoint(316, 30));
  EXPECT_EQ(phase->text(), QStringLiteral("0 deg"));

  // Column 33 is one pixel left of the plot border at 34. Outside the plot the panels return to
  // their captions, and the phase panel does so even with its labels off.
  QTest::mouseMove(image(), QPoint(33, 30));
  EXPECT_EQ(freq->text(), QStringLiteral("Frequency"));
  EXPECT_EQ(phase->text(), QStringLiteral("Phase"));
}

TEST_F(ReadOutTest, AClickOnTheImageRedraws) {
  main().show();
  canvas().SetPixel(300, 100, clRed);
  // The click lands on the marked pixel itself; outside edit mode it has to restore the picture
  // and not draw on it.
  QTest::mouseClick(image(), Qt::LeftButton, {}, QPoint(300, 100));
  EXPECT_NE(canvas().Pixel(300, 100), clRed);
}

}  // namespace
}  // namespace tonplot
