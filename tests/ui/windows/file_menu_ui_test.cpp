// The File menu beyond loading: import, Save Picture, the recent files; the keys that reach the
// menu and the buttons; Exit and the help command where no program opens the manual.
#include <iterator>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/interaction/slot_actions.h"
#include "core/response/frequency_grid.h"
#include "core/response/slot_phase.h"
#include "support/child_process.h"
#include "support/main_window_fixture.h"
#include "ui/windows/diagram_view.h"
#include "ui/windows/tsettings.h"
#include "ui/windows/tsetup.h"

namespace tonplot {
namespace {

using testing::MainWindowTest;

QByteArray SettingsText(const QStringList& paths) {
  QByteArray text = "[Recent File List]\r\r\n";
  for (const QString& p : paths) text += p.toUtf8() + "\r\r\n";
  return text;
}

// Another program's export: comment lines and two comma-separated columns, which the strict
// reader refuses.
constexpr const char* kExport =
    "* Exported by a measuring program\n"
    "* Freq(Hz), SPL(dB)\n"
    "100.0, 80.0\n"
    "1000.0, 90.0\n"
    "10000.0, 70.0\n";
constexpr const char* kExportWithPhase =
    "* Freq(Hz), SPL(dB), Phase(deg)\n"
    "100.0, 80.0, 45.0\n"
    "1000.0, 90.0, 45.0\n"
    "10000.0, 70.0, 45.0\n";

// The grid point nearest to a frequency.
std::size_t GridIndexNear(double hz) {
  std::vector<double> grid;
  BuildFrequencyGrid(grid);
  std::size_t best = 0;
  for (std::size_t i = 0; i < grid.size(); ++i)
    if (std::abs(grid[i] - hz) < std::abs(grid[best] - hz)) best = i;
  return best;
}

class FileMenuTest : public MainWindowTest {};

TEST_F(FileMenuTest, ImportConvertsAnExportIntoTheFirstEmptySlotOfItsKind) {
  const QString file = writeFile(QStringLiteral("rew export.txt"), kExport);
  dialogs.openAnswers = {RealFixture("F144OB.frd")};
  QTest::mouseClick(loadButton(0), Qt::LeftButton);
  dialogs.openAnswers = {file, file};
  child<QAction>("ImportFRD1")->trigger();
  child<QAction>("ImportZMA1")->trigger();

  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().toStdString();
  EXPECT_EQ(dialogs.openPurposes, (std::vector<FileDialogPurpose>{FileDialogPurpose::Load, FileDialogPurpose::Import,
                                                                  FileDialogPurpose::Import}));
  for (const int slot : {1, 4}) {
    SCOPED_TRACE(slot);
    const ResponseSlot& s = state().Slots[static_cast<std::size_t>(slot)];
    ASSERT_EQ(s.Loaded, 1);
    EXPECT_NEAR(s.Magnitudes[GridIndexNear(1000.0)], 90.0, 0.05);
    EXPECT_EQ(s.Phases[GridIndexNear(1000.0)], 0.0);
    EXPECT_EQ(commentLabel(slot)->text(), QStringLiteral("rew export.txt"));
    EXPECT_FALSE(commentLabel(slot)->isHidden());
    EXPECT_EQ(indicatorColor(slot), clLime);
  }
  EXPECT_TRUE(state().Switches.DbLabelOn && state().Switches.ZLabelOn);
  // The list records the export itself, as a load records its file.
  EXPECT_EQ(readFile(QStringLiteral("Kurvex.ini")), SettingsText({file, file, RealFixture("F144OB.frd")}));

  // The strict load of the same file stays as it was.
  dialogs.openAnswers = {file};
  QTest::mouseClick(loadButton(2), Qt::LeftButton);
  EXPECT_EQ(state().Slots[2].Loaded, 0);
  EXPECT_EQ(dialogs.messages.size(), 1u);
}

// With the File menu's minimum-phase item ticked, an export without phase gets the minimum phase
// of its level, as the renderer's --min-phase gives it; an export with its own phase keeps it.
TEST_F(FileMenuTest, ImportGivesTheMinimumPhaseToFilesWithoutPhaseWhileTicked) {
  const QString levelOnly = writeFile(QStringLiteral("level only.txt"), kExport);
  const QString withPhase = writeFile(QStringLiteral("with phase.txt"), kExportWithPhase);
  child<QAction>("ImportMinimumPhase1")->setChecked(true);
  dialogs.openAnswers = {levelOnly, withPhase};
  child<QAction>("ImportFRD1")->trigger();
  child<QAction>("ImportFRD1")->trigger();
  ASSERT_EQ(state().Slots[0].Loaded, 1);
  ASSERT_EQ(state().Slots[1].Loaded, 1);

  TonplotState plain;
  ASSERT_TRUE(ImportSlot(plain, 0, levelOnly.toStdString()).ok);
  ASSERT_TRUE(SetMinimumPhase(plain.Slots[0]));
  EXPECT_EQ(state().Slots[0].Phases, plain.Slots[0].Phases);
  EXPECT_NE(state().Slots[0].Phases[GridIndexNear(1000.0)], 0.0);
  EXPECT_NEAR(state().Slots[1].Phases[GridIndexNear(1000.0)], 45.0, 1e-9);

  child<QAction>("ImportMinimumPhase1")->setChecked(false);
  dialogs.openAnswers = {levelOnly};
  child<QAction>("ImportFRD1")->trigger();
  EXPECT_EQ(state().Slots[2].Phases[GridIndexNear(1000.0)], 0.0);
}

TEST_F(FileMenuTest, ImportWithoutAFreeSlotOrFromTheCommandLine) {
  const QString file = writeFile(QStringLiteral("export.txt"), kExport);
  const QString zma = writeFile(QStringLiteral("impedance.zma"), kExport);
  main().ImportFiles({file, zma});
  EXPECT_EQ(state().Slots[0].Loaded, 1);
  EXPECT_EQ(state().Slots[4].Loaded, 1) << "a name ending in .zma goes to a ZMA slot";
  main().ImportFiles({file, file, file});
  ASSERT_EQ(state().Slots[3].Loaded, 1);
  dialogs.openAnswers = {file};
  child<QAction>("ImportFRD1")->trigger();
  EXPECT_EQ(dialogs.messages, std::vector<QString>{QStringLiteral("Нет свободного слота для файла export.txt")});
}

// The recent files as the menu shows them after five loads: the last four, newest first, each
// numbered as its key, a long path cut in its middle and given whole as the tool tip.
TEST_F(FileMenuTest, TheRecentFilesAreListedNewestFirstAndLoadLikeACommandLineFile) {
  for (int i = 0; i < kRecentFileMax; ++i) EXPECT_FALSE(main().recentFileAction(i)->isVisible());
  QStringList files;
  files << copyFixture("F144OB.frd", QStringLiteral("m0.frd"));
  files << copyFixture("F144W.zma", QStringLiteral("imp.zma"));
  files << copyFixture("F144OB.frd", QString(150, QLatin1Char('x')) + QStringLiteral(".frd"));
  files << copyFixture("F144OB.frd", QStringLiteral("a & b.frd"));
  files << copyFixture("F144OB.frd", QStringLiteral("m4.frd"));
  main().LoadFiles(files);
  ASSERT_TRUE(dialogs.messages.empty());

  const QStringList newestFirst = {files[4], files[3], files[2], files[1]};
  for (int i = 0; i < kRecentFileMax; ++i) {
    SCOPED_TRACE(i);
    QAction* item = main().recentFileAction(i);
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->toolTip(), newestFirst[i]);
    EXPECT_TRUE(item->text().startsWith(QStringLiteral("&%1 ").arg(i + 1))) << item->text().toStdString();
  }
  // The path's own '&' is shown, not taken for a key.
  EXPECT_EQ(main().recentFileAction(1)->text(),
            QStringLiteral("&2 ") + QString(files[3]).replace(QStringLiteral("&"), QStringLiteral("&&")));
  const QString cut = main().recentFileAction(2)->text();
  EXPECT_TRUE(cut.contains(QChar(0x2026)) && cut.endsWith(QStringLiteral("xx.frd")) && cut.size() < files[2].size())
      << cut.toStdString();

  // Choosing "imp.zma" loads it into the first empty ZMA slot and records it once more.
  main().recentFileAction(3)->trigger();
  EXPECT_EQ(state().Slots[5].Loaded, 1);
  EXPECT_EQ(readFile(QStringLiteral("Kurvex.ini")), SettingsText({files[1], files[4], files[3], files[2]}));
  EXPECT_EQ(main().recentFileAction(0)->toolTip(), files[1]);
}

TEST_F(FileMenuTest, SavePictureWritesTheBytesTheRendererWritesForTheSameState) {
  dialogs.openAnswers = {RealFixture("F144OB.frd"), RealFixture("F144W.zma")};
  QTest::mouseClick(loadButton(1), Qt::LeftButton);
  QTest::mouseClick(loadButton(4), Qt::LeftButton);
  struct Case {
    const char* action;
    const char* name;
    const char* scale;
  };
  const Case cases[] = {{"SavePicture1", "a.png", "1"},
                        {"SavePicture1", "a.svg", "1"},
                        {"SavePicture1", "a.pdf", "1"},
                        {"SavePicture2", "b.png", "2"},
                        {"SavePicture2", "b.svg", "2"}};
  for (const Case& c : cases) {
    dialogs.saveAnswers = {path(QStringLiteral("window-%1").arg(QString::fromLatin1(c.name)))};
    child<QAction>(c.action)->trigger();
  }
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.savePurposes, std::vector<FileDialogPurpose>(std::size(cases), FileDialogPurpose::SavePicture));

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string rendered = path(QStringLiteral("render-%1").arg(QString::fromLatin1(c.name))).toStdString();
    const testing::ChildResult run = testing::RunChild(
        {TONPLOT_RENDER,
         {"--load", "f2=" + RealFixture("F144OB.frd").toStdString(), "--load",
          "z1=" + RealFixture("F144W.zma").toStdString(), "--paint-labels", "--scale", c.scale, "-o", rendered},
         "",
         {},
         ""});
    ASSERT_EQ(run.status, 0) << run.err;
    const QByteArray window = readFile(QStringLiteral("window-%1").arg(QString::fromLatin1(c.name)));
    EXPECT_FALSE(window.isEmpty());
    EXPECT_TRUE(window == QByteArray::fromStdString(testing::ReadBytes(rendered)));
  }
  EXPECT_EQ(QImage(path(QStringLiteral("window-b.png"))).size(), QSize(1258, 602));

  dialogs.saveAnswers = {path(QStringLiteral("no/such/folder/x.png"))};
  child<QAction>("SavePicture1")->trigger();
  EXPECT_EQ(dialogs.messages, std::vector<QString>{QStringLiteral("Не удается записать файл")});
}

// Exit and the title bar's close end the program even while the secondary windows are shown,
// which as top-level windows of their own would otherwise keep the event loop running.
TEST_F(FileMenuTest, ExitWithBothSecondaryWindowsOpenEndsTheEventLoop) {
  dialogs.openAnswers = {RealFixture("F144OB.frd")};
  main().show();
  QTest::mouseClick(loadButton(0), Qt::LeftButton);
  QTest::mouseClick(setButton(0), Qt::LeftButton);
  main().DiagramSetupClick();
  ASSERT_TRUE(main().settings()->isVisible() && main().setup()->isVisible());

  bool timedOut = false;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [&] {
    timedOut = true;
    QCoreApplication::exit(1);
  });
  limit.start(10000);
  QTimer::singleShot(0, &main(), [this] { QTest::mouseClick(child<QPushButton>("Exit_Button"), Qt::LeftButton); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(timedOut);
  EXPECT_FALSE(main().isVisible() || main().settings()->isVisible() || main().setup()->isVisible());
}

TEST_F(FileMenuTest, AltFAndF10OpenTheFileMenuAndTabReachesTheLoadButtonsInReadingOrder) {
  main().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
  QMenu* file = child<QMenu>("File1");
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_F, Qt::AltModifier}, {Qt::Key_F10, Qt::NoModifier}}) {
    SCOPED_TRACE(key);
    QTest::keyClick(&main(), key, modifiers);
    EXPECT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
    file->close();
    main().menuBar()->setActiveAction(nullptr);
  }
  // Every item of the File menu has a key of its own.
  QStringList keys;
  for (QAction* item : file->actions()) {
    if (item->isSeparator() || item->objectName().startsWith(QLatin1String("RecentFile"))) continue;
    const qsizetype amp = item->text().indexOf(QLatin1Char('&'));
    ASSERT_GE(amp, 0) << item->text().toStdString();
    keys << item->text().mid(amp + 1, 1).toLower();
  }
  keys.removeDuplicates();
  EXPECT_EQ(keys.size(), file->actions().size() - 2 - kRecentFileMax);

  loadButton(0)->setFocus();
  const char* order[] = {"LoadFRD1", "SetFRD1", "LoadFRD2", "SetFRD2", "LoadFRD3"};
  for (const char* name : order) {
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
}

TEST_F(FileMenuTest, HelpNamesTheManualWhenNoProgramOpensIt) {
  const QString manual = writeFile(QStringLiteral("manual.html"), "<html></html>");
  dialogs.documentOpens = false;
  child<QAction>("ViewerHelp")->trigger();
  ASSERT_EQ(dialogs.documents, std::vector<QString>{manual});
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages.front().endsWith(manual)) << dialogs.messages.front().toStdString();
}

// A very long file name ends its label at the image's right edge instead of the window's.
TEST_F(FileMenuTest, ALongFileNameEndsItsLabelAtTheImage) {
  const QString name = QString(223, QLatin1Char('w')) + QStringLiteral(".frd");
  dialogs.openAnswers = {copyFixture("F144OB.frd", name)};
  QTest::mouseClick(loadButton(0), Qt::LeftButton);
  const QLabel* label = commentLabel(0);
  ASSERT_EQ(label->text(), name);
  EXPECT_LE(label->geometry().right(), image()->geometry().right());
  EXPECT_GT(label->width(), 0);
}

}  // namespace
}  // namespace tonplot
