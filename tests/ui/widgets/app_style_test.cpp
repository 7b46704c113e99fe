#include "ui/widgets/app_style.h"

#include <memory>

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QMenuBar>
#include <QStyleFactory>

#include "programs/tonplot/tonplot_windows.h"
#include "support/scripted_dialogs.h"
#include "ui/windows/tmain.h"

namespace tonplot {
namespace {

QImage Drawn(QGroupBox& box, QStyle* style) {
  box.setStyle(style);
  return box.grab().toImage();
}

// Titled, untitled and checkable boxes, as the windows have them, at one of the windows' sizes.
TEST(AppStyle, GroupBoxFramesArePixelForPixelFusions) {
  AppStyle ours;
  ASSERT_EQ(ours.baseStyle()->name().toLower(), QStringLiteral("fusion")) << "the frame is only drawn for Fusion";
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  struct Case {
    const char* title;
    bool checkable;
  };
  for (const Case c : {Case{"Data Range", false}, Case{"", false}, Case{"", true}}) {
    SCOPED_TRACE(c.title);
    QGroupBox box(QString::fromLatin1(c.title));
    box.setCheckable(c.checkable);
    box.resize(121, 153);
    const QImage expected = Drawn(box, fusion.get());
    EXPECT_EQ(Drawn(box, &ours), expected);
  }
}

TEST(AppStyle, TheMenuBarArrowIsAPicture) {
  AppStyle style;
  EXPECT_FALSE(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).isNull());
}

// Loading every image plugin is what the style avoids; building and painting the main window
// with it loads none of them.
bool ImagePluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  EXPECT_TRUE(maps.open(QIODevice::ReadOnly));
  return maps.readAll().contains("/imageformats/");
}

TEST(AppStyle, TheMainWindowLoadsNoImagePlugin) {
  if (ImagePluginLoaded()) GTEST_SKIP() << "an earlier test in this process loaded the plugins (ctest runs it alone)";
  QApplication::setStyle(new AppStyle);
  ScriptedDialogs dialogs;
  const std::unique_ptr<TMain> window = CreateMainWindow(dialogs);
  (void)window->grab();
  EXPECT_FALSE(ImagePluginLoaded());
}

}  // namespace
}  // namespace tonplot
