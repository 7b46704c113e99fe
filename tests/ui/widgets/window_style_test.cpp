#include "ui/widgets/window_style.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "programs/tonplot/tonplot_windows.h"
#include "ui/widgets/user_dialogs.h"
#include "ui/windows/tabout.h"
#include "ui/windows/tmain.h"

namespace tonplot {
namespace {

// Runs `ask`, which opens a modal window, and hands that window to `look` before closing it.
void WhileModal(const std::function<void()>& ask, const std::function<void(QWidget*)>& look) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    seen = true;
    look(modal);
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  });
  ask();
  EXPECT_TRUE(seen) << "no modal window opened";
}

// One interface font everywhere: the windows, their menus, the message boxes and the file and
// colour dialogs.
TEST(InterfaceFont, MenusMessageBoxesAndDialogsShowTheWindowsFace) {
  QtUserDialogs dialogs;
  const std::unique_ptr<TMain> window = CreateMainWindow(dialogs);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const QFont ui = UiFont();
  EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->font().toString(), ui.toString());
  EXPECT_EQ(window->menuBar()->font().toString(), ui.toString());

  auto* file = window->findChild<QMenu*>(QStringLiteral("File1"));
  ASSERT_NE(file, nullptr);
  file->popup(window->mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
  EXPECT_EQ(file->font().toString(), ui.toString());
  file->hide();

  WhileModal([&] { dialogs.ShowMessage(window.get(), QStringLiteral("Check db Label")); },
             [&](QWidget* box) {
               ASSERT_NE(qobject_cast<QMessageBox*>(box), nullptr);
               EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->font().toString(), ui.toString());
             });
  WhileModal([&] { (void)dialogs.ChooseColor(window.get(), clRed); },
             [&](QWidget* dialog) { EXPECT_EQ(dialog->font().toString(), ui.toString()); });
  QFileDialog fileDialog(window.get());
  fileDialog.setOption(QFileDialog::DontUseNativeDialog);
  EXPECT_EQ(fileDialog.font().toString(), ui.toString());
}

// The window manager's title bar cuts a title longer than the window allows: openbox titles in
// 8-point bold beside an icon and three buttons, and cut "О программе" in a 180-pixel window.
int TitleBarNeeds(const QString& title) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSize(8);
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) + 105;
}

TEST(TitleBar, MessageBoxesAndTheAboutBoxAreWideEnoughForTheirTitles) {
  QtUserDialogs dialogs;
  for (const char* text : {"=", "Check db Label"}) {
    WhileModal([&] { dialogs.ShowMessage(nullptr, QString::fromLatin1(text)); },
               [&](QWidget* box) { EXPECT_GE(box->width(), TitleBarNeeds(box->windowTitle())) << text; });
  }
  const std::unique_ptr<TMain> window = CreateMainWindow(dialogs);
  TAbout* about = window->about();
  EXPECT_GE(about->width(), TitleBarNeeds(about->windowTitle()));
  // The pictures keep their places.
  EXPECT_EQ(about->height(), 95);
  EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("Label1"))->pos(), QPoint(64, 16));
}

}  // namespace
}  // namespace tonplot
