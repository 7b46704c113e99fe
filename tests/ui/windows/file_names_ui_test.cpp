#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <cstdio>
#include <string>
#include <vector>

#include "support/file_fixtures.h"
#include "support/main_window_fixture.h"
#include "ui/widgets/native_file_name.h"
#include "ui/windows/diagram_view.h"

namespace tonplot {
namespace {

using testing::MainWindowTest;

// Names that are not UTF-8 load from their own bytes and are recorded so in Kurvex.ini.
class FileNamesTest : public MainWindowTest {
 protected:
  // Qt's temporary folder cannot see, and so cannot remove, names that are not UTF-8.
  void TearDown() override {
    for (const std::string& file : created_) std::remove(file.c_str());
    MainWindowTest::TearDown();
  }
  std::string directory() const { return NativeFileName(path(QString()).chopped(1)); }
  // A copy of a real measurement under a name given as bytes.
  std::string copyAs(const char* fixture, const std::string& name) {
    const std::string target = directory() + "/" + name;
    testing::WriteBytes(target, testing::ReadBytes(NativeFileName(RealFixture(fixture))));
    created_.push_back(target);
    return target;
  }
  std::string settings() const { return testing::ReadBytes(directory() + "/Kurvex.ini"); }

 private:
  std::vector<std::string> created_;
};

TEST_F(FileNamesTest, ANameFromTheCommandLineIsOpenedAsItsBytes) {
  const std::string frd = copyAs("F144OB.frd", "\xff\xfe woofer.frd");
  main().LoadFiles({FileNameToQt("\xff\xfe woofer.frd")});
  EXPECT_EQ(state().Slots[0].Loaded, 1);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(settings(), "[Recent File List]\r\r\n" + frd + "\r\r\n");
}

TEST_F(FileNamesTest, ADroppedFileIsOpenedAsItsBytes) {
  const std::string zma = copyAs("F144W.zma",
                                 "imp\xe9"
                                 "dance.zma");
  QMimeData mime;
  mime.setUrls({QUrl::fromEncoded("file://" + QByteArray::fromStdString(zma).toPercentEncoding("/"))});
  const QPoint at = image()->geometry().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&main(), &enter);
  QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&main(), &drop);
  EXPECT_EQ(state().Slots[4].Loaded, 1);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(settings(), "[Recent File List]\r\r\n" + zma + "\r\r\n");
}

}  // namespace
}  // namespace tonplot
