#include "ui/widgets/window_stacking.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "programs/tonplot/tonplot_application.h"
#include "programs/tonplot/tonplot_windows.h"
#include "ui/widgets/user_dialogs.h"
#include "ui/windows/tabout.h"
#include "ui/windows/tmain.h"
#include "ui/windows/tsettings.h"
#include "ui/windows/tsetup.h"

namespace tonplot {
namespace {

bool StaysOnTop(const QWidget* window) { return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// Whether the modal window that `ask` opens stays on top.
bool ModalStaysOnTop(const std::function<void()>& ask) {
  bool onTop = false;
  bool seen = false;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      seen = true;
      onTop = StaysOnTop(box) && box->isVisible();
      box->reject();
    }
  });
  ask();
  EXPECT_TRUE(seen) << "no modal window opened";
  return onTop;
}

// A window manager stacks a window that stays on top above every other: a message box or dialog
// opened while the response settings window is shown would open beneath it, and the program
// would look frozen behind a box nobody can see.
TEST(WindowStacking, BoxesAndDialogsOpenAboveTheStayOnTopSettingsWindow) {
  QtUserDialogs dialogs;
  const std::unique_ptr<TMain> window = CreateMainWindow(dialogs);
  TMain& main = *window;
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  const auto message = [&] { dialogs.ShowMessage(&main, QStringLiteral("Select the Operator")); };
  const auto fromSettings = [&] { dialogs.ShowMessage(main.settings(), QStringLiteral("Out of Range: 5Hz - Fmax")); };
  const auto error = [] { ShowErrorMessage(QStringLiteral("Ошибка при выделении памяти")); };
  const auto color = [&] { (void)dialogs.ChooseColor(main.settings(), clRed); };

  EXPECT_FALSE(ModalStaysOnTop(message)) << "nothing to stay above";
  main.settings()->show();
  ASSERT_TRUE(StaysOnTop(main.settings()));
  for (const auto& [name, ask] : {std::pair<const char*, std::function<void()>>{"message", message},
                                  {"message from the settings window", fromSettings},
                                  {"error", error},
                                  {"colour dialog", color}})
    EXPECT_TRUE(ModalStaysOnTop(ask)) << name;
  main.About1Click();
  main.DiagramSetupClick();
  EXPECT_TRUE(StaysOnTop(main.about()) && main.about()->isVisible());
  EXPECT_TRUE(StaysOnTop(main.setup()) && main.setup()->isVisible());

  // Once the settings window is gone, nothing stays on top of other programs' windows: the two
  // shown above it go back among them and stay shown.
  main.settings()->hide();
  EXPECT_FALSE(StaysOnTop(main.about()));
  EXPECT_FALSE(StaysOnTop(main.setup()));
  EXPECT_TRUE(main.about()->isVisible() && main.setup()->isVisible());
  main.about()->hide();
  main.setup()->hide();
  EXPECT_FALSE(ModalStaysOnTop(message));
  main.About1Click();
  EXPECT_FALSE(StaysOnTop(main.about()));
  EXPECT_TRUE(main.about()->isVisible());
}

}  // namespace
}  // namespace tonplot
