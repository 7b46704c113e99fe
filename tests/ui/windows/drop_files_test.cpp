#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "core/diagram/axis_mapping.h"
#include "support/main_window_fixture.h"
#include "ui/windows/diagram_view.h"

namespace tonplot {
namespace {

using testing::MainWindowTest;

constexpr int PlotTop = 30;
constexpr int PlotBottom = 262;

class DropTest : public MainWindowTest {
 protected:
  // Drops the files on the diagram as a file manager would; returns whether the drop was taken.
  bool drop(const QStringList& files) {
    QList<QUrl> urls;
    for (const QString& f : files) urls.push_back(QUrl::fromLocalFile(f));
    return dropMime(urls);
  }
  // The drag enters the window, then drops; Qt delivers the drop only where the entry was taken.
  bool dropMime(const QList<QUrl>& urls, const QString& text = QString()) {
    QMimeData mime;
    if (!urls.isEmpty()) mime.setUrls(urls);
    if (!text.isEmpty()) mime.setText(text);
    const QPoint at = image()->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QCoreApplication::sendEvent(&main(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QCoreApplication::sendEvent(&main(), &drop);
    return drop.isAccepted();
  }
  // Which of the eight file slots hold a response, as "FFFF ZZZZ" digits.
  std::string loadedSlots() {
    std::string s;
    for (int i = 0; i < 8; ++i)
      s += (i == 4 ? " " : "") + std::to_string(state().Slots[static_cast<std::size_t>(i)].Loaded);
    return s;
  }
  QString labelOf(int slot) { return commentLabel(slot)->text(); }
};

TEST_F(DropTest, TheWindowTakesDropsAndTheRangeFieldsDoNot) {
  EXPECT_TRUE(main().acceptDrops());
  // A file dropped on a range field would otherwise be typed into it as a URL.
  for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4"})
    EXPECT_FALSE(child<QLineEdit>(name)->acceptDrops()) << name;
}

TEST_F(DropTest, ADragIsWelcomeOnlyWithLocalFiles) {
  const struct {
    const char* name;
    QList<QUrl> urls;
    QString text;
    bool accepted;
  } cases[] = {
      {"a local file", {QUrl::fromLocalFile(RealFixture("F144OB.frd"))}, {}, true},
      {"a web address and a local file",
       {QUrl("https://example.org/a.frd"), QUrl::fromLocalFile(RealFixture("F144W.zma"))},
       {},
       true},
      {"only a web address", {QUrl("https://example.org/a.frd")}, {}, false},
      {"plain text", {}, QStringLiteral("20 80 0"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QMimeData mime;
    if (!c.urls.isEmpty()) mime.setUrls(c.urls);
    if (!c.text.isEmpty()) mime.setText(c.text);
    QDragEnterEvent event(image()->geometry().center(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    event.ignore();
    QCoreApplication::sendEvent(&main(), &event);
    EXPECT_EQ(event.isAccepted(), c.accepted);
  }
  // Dropping what is not a local file loads nothing and says nothing.
  EXPECT_FALSE(dropMime({QUrl("https://example.org/a.frd")}));
  EXPECT_FALSE(dropMime({}, QStringLiteral("20 80 0")));
  EXPECT_EQ(loadedSlots(), "0000 0000");
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DropTest, AnFrdAndAZmaLoadAsTheirButtonsWouldLoadThem) {
  const QString frd = RealFixture("F144OB.frd");
  const QString zma = RealFixture("F144W.zma");
  ASSERT_TRUE(drop({frd, zma}));

  EXPECT_EQ(loadedSlots(), "1000 1000");
  EXPECT_EQ(state().Slots[0].Kind, kKindFrd);
  EXPECT_EQ(state().Slots[4].Kind, kKindZma);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.openFilters.empty()) << "a drop asks for no file";
  for (int slot : {0, 4}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(indicatorColor(slot), clLime);
    EXPECT_FALSE(commentLabel(slot)->isHidden());
  }
  EXPECT_EQ(labelOf(0), QStringLiteral("F144OB.frd"));
  EXPECT_EQ(labelOf(4), QStringLiteral("F144W.zma"));
  // Both scales switched on, both curves drawn, and the recent list holds both, newest first.
  EXPECT_EQ(state().Switches.DbLabelOn, 1);
  EXPECT_EQ(state().Switches.ZLabelOn, 1);
  const int x1k = ToPixel(FrequencyToX(state(), 1000.0));
  EXPECT_TRUE(ColumnHasColor(x1k, PlotTop, PlotBottom, state().Slots[0].MagColor));
  EXPECT_TRUE(ColumnHasColor(x1k, PlotTop, PlotBottom, state().Slots[4].MagColor));
  EXPECT_EQ(readFile(QStringLiteral("Kurvex.ini")),
            "[Recent File List]\r\r\n" + zma.toUtf8() + "\r\r\n" + frd.toUtf8() + "\r\r\n");
}

TEST_F(DropTest, TheExtensionAloneChoosesTheKindOfSlot) {
  const struct {
    const char* name;
    const char* fixture;
    int slot;
  } cases[] = {
      {"upper.ZMA", "F144W.zma", 4},    {"mixed.Zma", "F144W.zma", 5},         {"plain.txt", "F144OB.frd", 0},
      {"noextension", "F144OB.frd", 1}, {"impedance.zma.txt", "F144W.zma", 2}, {"zma", "F144W.zma", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(drop({copyFixture(c.fixture, QString::fromLatin1(c.name))}));
    EXPECT_EQ(state().Slots[static_cast<std::size_t>(c.slot)].Loaded, 1);
    EXPECT_EQ(labelOf(c.slot), QString::fromLatin1(c.name));
  }
  EXPECT_EQ(loadedSlots(), "1111 1100");
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DropTest, AFileTakesTheFirstEmptySlotEvenBeforeALoadedOne) {
  dialogs.openAnswers = {RealFixture("F144OB.frd"), RealFixture("F144OB.frd")};
  main().LoadRD(0);
  main().LoadRD(2);
  ASSERT_EQ(loadedSlots(), "1010 0000");

  ASSERT_TRUE(drop({copyFixture("F144OB.frd", QStringLiteral("second.frd")),
                    copyFixture("F144OB.frd", QStringLiteral("fourth.frd"))}));
  EXPECT_EQ(loadedSlots(), "1111 0000");
  EXPECT_EQ(labelOf(1), QStringLiteral("second.frd"));
  EXPECT_EQ(labelOf(3), QStringLiteral("fourth.frd"));
}

TEST_F(DropTest, AFifthFrdIsRefusedByNameAndTheSlotsStayAsTheyWere) {
  QStringList four;
  for (int i = 1; i <= 4; ++i) four.push_back(copyFixture("F144OB.frd", QStringLiteral("m%1.frd").arg(i)));
  ASSERT_TRUE(drop(four));
  ASSERT_EQ(loadedSlots(), "1111 0000");
  const QByteArray settingsBefore = readFile(QStringLiteral("Kurvex.ini"));
  const double peakBefore = state().Slots[0].Peak;

  // Percent signs in the name must come out as typed.
  const QString fifth = copyFixture("F144OB.frd", QStringLiteral("fifth %s%n.frd"));
  drop({fifth});

  EXPECT_EQ(dialogs.messages, std::vector<QString>{QStringLiteral("Нет свободного слота для файла fifth %s%n.frd")});
  EXPECT_EQ(loadedSlots(), "1111 0000");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(labelOf(i), QStringLiteral("m%1.frd").arg(i + 1));
  EXPECT_EQ(state().Slots[0].Peak, peakBefore);
  EXPECT_EQ(readFile(QStringLiteral("Kurvex.ini")), settingsBefore) << "a refused file is not a recent file";

  // Several files without a slot are named together in one message; the ZMA among them still loads.
  dialogs.messages.clear();
  drop({copyFixture("F144OB.frd", QStringLiteral("six.frd")), copyFixture("F144W.zma", QStringLiteral("imp.zma")),
        copyFixture("F144OB.frd", QStringLiteral("seven.txt"))});
  EXPECT_EQ(dialogs.messages,
            std::vector<QString>{QStringLiteral("Нет свободного слота для файлов: six.frd, seven.txt")});
  EXPECT_EQ(loadedSlots(), "1111 1000");
}

TEST_F(DropTest, ABadFileIsReportedAsItsLoadButtonReportsIt) {
  const QString missing = path(QStringLiteral("gone.frd"));
  drop({missing, copyFixture("F144OB.frd", QStringLiteral("good.frd"))});
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Не удается открыть файл")))
      << dialogs.messages[0].toStdString();
  // The slot the missing file was meant for stays free for the next file.
  EXPECT_EQ(loadedSlots(), "1000 0000");
  EXPECT_EQ(labelOf(0), QStringLiteral("good.frd"));
}

// The desktop starts the program with the files to open, relative to the working directory.
TEST_F(DropTest, FilesGivenByNameLoadLikeDroppedOnesUnderTheirFullPath) {
  const QString frd = copyFixture("F144OB.frd", QStringLiteral("near.frd"));
  const QString zma = copyFixture("F144W.zma", QStringLiteral("woofer.zma"));
  main().LoadFiles({QStringLiteral("near.frd"), QStringLiteral("./woofer.zma")});

  EXPECT_EQ(loadedSlots(), "1000 1000");
  EXPECT_EQ(labelOf(0), QStringLiteral("near.frd"));
  EXPECT_EQ(labelOf(4), QStringLiteral("woofer.zma"));
  EXPECT_EQ(readFile(QStringLiteral("Kurvex.ini")),
            "[Recent File List]\r\r\n" + zma.toUtf8() + "\r\r\n" + frd.toUtf8() + "\r\r\n");
}

// "link/../data.frd" names the file beside the link's target, as the shell opens it: the ".."
// leaves the folder the link points to.
TEST_F(DropTest, AParentStepAfterASymbolicLinkLeavesTheLinksTarget) {
  ASSERT_TRUE(QDir(path(QString())).mkpath(QStringLiteral("real/sub")));
  const QString beside = copyFixture("F144OB.frd", QStringLiteral("real/data.frd"));
  ASSERT_TRUE(QFile::link(path(QStringLiteral("real/sub")), path(QStringLiteral("link"))));
  main().LoadFiles({QStringLiteral("link/../data.frd"), path(QStringLiteral("link/../data.frd"))});

  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().toStdString();
  EXPECT_EQ(loadedSlots(), "1100 0000");
  // Both loads record the file that was opened.
  const QString recorded = QFileInfo(beside).canonicalFilePath() + QStringLiteral("\r\r\n");
  EXPECT_EQ(QString::fromUtf8(readFile(QStringLiteral("Kurvex.ini"))),
            QStringLiteral("[Recent File List]\r\r\n") + recorded + recorded);
}

}  // namespace
}  // namespace tonplot
