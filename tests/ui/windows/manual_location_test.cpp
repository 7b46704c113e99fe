#include "ui/windows/manual_location.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <QAction>

#include "support/file_fixtures.h"
#include "support/main_window_fixture.h"

namespace tonplot {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteBytes;

// A working directory and an installed tree prefix/bin + prefix/share/doc/tonplot side by side.
struct ManualCase {
  const char* name;
  bool localManual;
  bool localIsFolder;  // "manual.html" in the working directory is a folder, not a file
  bool installedManual;
  const char* expected;  // "local", "installed" or "" for none
};

TEST(ManualPath, WorkingDirectoryWinsThenInstalledCopy) {
  const ManualCase cases[] = {
      {"only the working directory's", true, false, false, "local"},
      {"both: the working directory's wins", true, false, true, "local"},
      {"only the installed copy", false, false, true, "installed"},
      {"a folder named manual.html is no manual", false, true, true, "installed"},
      {"neither", false, false, false, ""},
  };
  for (const ManualCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir root;
    const fs::path work = fs::path(root.path()) / "work";
    const fs::path bin = fs::path(root.path()) / "prefix" / "bin";
    const fs::path doc = fs::path(root.path()) / "prefix" / "share" / "doc" / "tonplot";
    fs::create_directories(work);
    fs::create_directories(bin);
    fs::create_directories(doc);
    if (c.localManual) WriteBytes((work / "manual.html").string(), "<html>local</html>");
    if (c.localIsFolder) fs::create_directory(work / "manual.html");
    if (c.installedManual) WriteBytes((doc / "manual.html").string(), "<html>installed</html>");

    const QString found = ManualPath(QString::fromStdString(work.string()), QString::fromStdString(bin.string()));

    const std::string expected = std::string(c.expected) == "local"       ? (work / "manual.html").string()
                                 : std::string(c.expected) == "installed" ? (doc / "manual.html").string()
                                                                          : std::string();
    EXPECT_EQ(found.toStdString(), expected);
  }
}

// This test program lies in the bin folder of a small installed tree with its manual.
class ViewerHelpTest : public testing::MainWindowTest {};

TEST_F(ViewerHelpTest, WithoutAManualInTheWorkingDirectoryTheInstalledOneOpens) {
  const QString installed = QDir::cleanPath(QStringLiteral(TONPLOT_TEST_INSTALLED_MANUAL));
  ASSERT_TRUE(QFileInfo(installed).isFile());
  child<QAction>("ViewerHelp")->trigger();
  EXPECT_EQ(dialogs.documents, std::vector<QString>{installed});

  // A manual put in the working directory wins from then on.
  const QString local = writeFile(QStringLiteral("manual.html"), "<html>local</html>");
  child<QAction>("ViewerHelp")->trigger();
  EXPECT_EQ(dialogs.documents, (std::vector<QString>{installed, local}));
  EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace tonplot
