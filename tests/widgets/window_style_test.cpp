#include "widgets/window_style.h"

#include <memory>

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>

#include "app/tmain.h"
#include "app/tonplot_windows.h"
#include "support/scripted_dialogs.h"

namespace tonplot {
namespace {

// Message boxes and file dialogs keep the desktop's font: the interface font is the application's
// only while windows are built.
TEST(UiFontWhileBuilding, LendsTheInterfaceFontAndGivesTheOldOneBack) {
  const QFont before = QApplication::font();
  ASSERT_NE(before, UiFont());
  {
    const UiFontWhileBuilding font;
    EXPECT_EQ(QApplication::font(), UiFont());
    ScriptedDialogs dialogs;
    const std::unique_ptr<TMain> window = CreateMainWindow(dialogs);
    EXPECT_EQ(QApplication::font(), UiFont());
  }
  EXPECT_EQ(QApplication::font(), before);
  ScriptedDialogs dialogs;
  const std::unique_ptr<TMain> window = CreateMainWindow(dialogs);
  EXPECT_EQ(QApplication::font(), before);
  EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->font().family(), UiFont().family());
}

}  // namespace
}  // namespace tonplot
