/*
 * Drives real Qt file dialogs without a user and checks which folder each one opens in, next to a
 * check of the filter string conversion. A helper queues a timer, lets the request open its
 * dialog, then reads the folder and accepts or cancels from inside the dialog's own event loop.
 * One dialogs object serves a whole sequence of requests, so each expectation depends on the
 * answers given before it.
 */
#include "app/user_dialogs.h"

#include <functional>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace tonplot {
namespace {

TEST(QtFilterFromVcl, AllFilesListsNamesWithoutADot) {
  // In Qt the pattern *.* matches only names with a dot, so a file named c would be missing from
  // the list; a plain * shows it.
  EXPECT_EQ(QtFilterFromVcl(QStringLiteral("Default|*.txt; *.zma; *.frd|All files|*.*")),
            QStringLiteral("Default (*.txt *.zma *.frd);;All files (*)"));
  EXPECT_EQ(QtFilterFromVcl(QStringLiteral("Default|*.txt|All Files|*.*")),
            QStringLiteral("Default (*.txt);;All Files (*)"));
}

// Runs `ask` while a timer answers the file dialog it opens with `file` (an empty one cancels);
// returns the folder the dialog was showing when it opened.
QString FolderShownBy(const std::function<void()>& ask, const QString& file) {
  QString shown;
  // The timer has to be queued before ask(), which does not return until the dialog is closed. The
  // lambda refers to this function's locals, so it must run before the function returns.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog || !dialog->isVisible()) continue;
      shown = dialog->directory().absolutePath();
      if (file.isEmpty()) {
        dialog->reject();
      } else {
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();  // runs the file dialog's own accept
      }
    }
  });
  ask();
  return shown;
}

TEST(QtUserDialogs, EachFileDialogStartsInTheFolderLastChosenInIt) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString a = root.filePath(QStringLiteral("a"));
  const QString c = root.filePath(QStringLiteral("c"));
  ASSERT_TRUE(QDir().mkpath(a) && QDir().mkpath(c));
  QFile measured(a + QStringLiteral("/b.frd"));
  ASSERT_TRUE(measured.open(QIODevice::WriteOnly));
  measured.close();
  const QString start = QDir::currentPath();
  const QString filter = QStringLiteral("Default|*.txt; *.zma; *.frd|All files|*.*");

  QtUserDialogs dialogs;
  std::optional<QString> opened;
  const auto open = [&] { opened = dialogs.GetOpenFileName(nullptr, filter); };
  std::optional<QString> saved;
  const auto save = [&] { saved = dialogs.GetSaveFileName(nullptr, QStringLiteral("Default|*.txt"), "txt"); };

  EXPECT_EQ(FolderShownBy(open, QString()), start);
  EXPECT_FALSE(opened.has_value());
  // The cancelled request above leaves the folder as it was, so this one still starts in the
  // working directory; accepting b.frd here is what moves the next one to a.
  EXPECT_EQ(FolderShownBy(open, measured.fileName()), start);
  ASSERT_EQ(opened, measured.fileName());
  EXPECT_EQ(FolderShownBy(open, QString()), a);
  EXPECT_EQ(FolderShownBy(save, c + QStringLiteral("/out.txt")), start) << "the save dialog has its own folder";
  ASSERT_EQ(saved, c + QStringLiteral("/out.txt"));
  EXPECT_EQ(FolderShownBy(save, QString()), c);
  EXPECT_EQ(FolderShownBy(open, QString()), a);
}

}  // namespace
}  // namespace tonplot
