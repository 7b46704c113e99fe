#include "ui/widgets/user_dialogs.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "programs/tonplot/tonplot_windows.h"
#include "support/window_test_access.h"
#include "ui/windows/tmain.h"
#include "ui/windows/tsetup.h"

namespace tonplot {
namespace {

TEST(QtFilterFromVcl, AllFilesListsNamesWithoutADot) {
  EXPECT_EQ(QtFilterFromVcl(QStringLiteral("Default|*.txt; *.zma; *.frd|All files|*.*")),
            QStringLiteral("Default (*.txt *.zma *.frd);;All files (*)"));
  EXPECT_EQ(QtFilterFromVcl(QStringLiteral("Default|*.txt|All Files|*.*")),
            QStringLiteral("Default (*.txt);;All Files (*)"));
}

bool WriteFile(const QString& name, const QByteArray& bytes) {
  QFile file(name);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs `ask` while a timer answers the file dialog it opens with `file` (an empty one cancels);
// returns the folder the dialog was showing when it opened.
QString FolderShownBy(const std::function<void()>& ask, const QString& file) {
  QString shown;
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
  const auto open = [&] { opened = dialogs.GetOpenFileName(nullptr, filter, FileDialogPurpose::Load); };
  std::optional<QString> saved;
  const auto save = [&] {
    saved = dialogs.GetSaveFileName(nullptr, QStringLiteral("Default|*.txt"), "txt", FileDialogPurpose::SaveResponse);
  };

  EXPECT_EQ(FolderShownBy(open, QString()), start);
  EXPECT_FALSE(opened.has_value());
  EXPECT_EQ(FolderShownBy(open, measured.fileName()), start);
  ASSERT_EQ(opened, measured.fileName());
  EXPECT_EQ(FolderShownBy(open, QString()), a);
  EXPECT_EQ(FolderShownBy(save, c + QStringLiteral("/out.txt")), start) << "the save dialog has its own folder";
  ASSERT_EQ(saved, c + QStringLiteral("/out.txt"));
  EXPECT_EQ(FolderShownBy(save, QString()), c);
  EXPECT_EQ(FolderShownBy(open, QString()), a);

  const auto import = [&] { opened = dialogs.GetOpenFileName(nullptr, filter, FileDialogPurpose::Import); };
  const auto picture = [&] {
    saved = dialogs.GetSaveFileName(nullptr, QStringLiteral("PNG|*.png"), "png", FileDialogPurpose::SavePicture);
  };
  EXPECT_EQ(FolderShownBy(import, measured.fileName()), start) << "importing has its own folder";
  EXPECT_EQ(FolderShownBy(import, QString()), a);
  EXPECT_EQ(FolderShownBy(picture, root.filePath(QStringLiteral("d.png"))), start) << "so do pictures";
  EXPECT_EQ(FolderShownBy(picture, QString()), root.path());
  EXPECT_EQ(FolderShownBy(save, QString()), c);
}

// The dialog names and draws each file it lists. Guessing a type from a file's first bytes would
// read /proc/kmsg, which waits for ever and freezes the program, so the type comes from the name:
// a file named .frd that begins like a PDF document is no PDF document to the dialog.
TEST(QtUserDialogs, TheOpenDialogNamesTypesWithoutReadingFiles) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString name = root.filePath(QStringLiteral("looks.frd"));
  ASSERT_TRUE(WriteFile(name, "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"));
  ASSERT_TRUE(QMimeDatabase().mimeTypeForFile(name).inherits(QStringLiteral("application/pdf")));
  const QString start = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(root.path()));

  QtUserDialogs dialogs;
  QString shownType;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    if (auto* model = dialog->findChild<QFileSystemModel*>()) {
      const QModelIndex folder = model->index(root.path());
      // The list is filled on another thread.
      const bool listed = QTest::qWaitFor([&] { return model->rowCount(folder) == 1; }, 5000);
      const QModelIndex entry = model->index(name);
      (void)model->data(entry, Qt::DecorationRole);
      if (listed) shownType = model->data(entry.siblingAtColumn(2), Qt::DisplayRole).toString();
    }
    dialog->reject();
  });
  (void)dialogs.GetOpenFileName(nullptr, QStringLiteral("All files|*.*"), FileDialogPurpose::Load);
  QDir::setCurrent(start);
  EXPECT_FALSE(shownType.isEmpty());
  EXPECT_FALSE(shownType.contains(QStringLiteral("PDF"))) << shownType.toStdString();
}

// A size such as "151.4 KiB" was cut to "15...KiB": every column's text fits its column.
TEST(QtUserDialogs, TheListShowsNameSizeTypeAndDateWhole) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString name = root.filePath(QStringLiteral("woofer near field.frd"));
  ASSERT_TRUE(WriteFile(name, QByteArray(155000, 'x')));
  const QString start = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(root.path()));
  // A desktop's larger font, with which Qt's fixed column widths cut their texts.
  const QFont before = QApplication::font();
  QFont large = before;
  large.setPixelSize(17);
  QApplication::setFont(large);

  QtUserDialogs dialogs;
  std::vector<std::pair<int, int>> cut;  // column, width its text needs beyond its own
  bool listed = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto* model = dialog->findChild<QFileSystemModel*>();
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (model && view) {
      listed = QTest::qWaitFor([&] { return model->rowCount(model->index(root.path())) == 1; }, 5000);
      QTest::qWait(50);
      const QModelIndex entry = model->index(name);
      for (int column = 0; column < 4; ++column) {
        const QString text = model->data(entry.siblingAtColumn(column), Qt::DisplayRole).toString();
        // The item's text between its margins on both sides; the name column also holds the icon.
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const int needed = view->fontMetrics().horizontalAdvance(text) + margins + (column == 0 ? 20 : 0);
        if (needed > view->header()->sectionSize(column)) cut.emplace_back(column, needed);
      }
    }
    dialog->reject();
  });
  (void)dialogs.GetOpenFileName(nullptr, QStringLiteral("All files|*.*"), FileDialogPurpose::Load);
  QApplication::setFont(before);
  QDir::setCurrent(start);
  EXPECT_TRUE(listed);
  EXPECT_TRUE(cut.empty()) << "column " << cut.front().first << " needs " << cut.front().second;
}

// Type 3 into Fmin and click "Diagram Settings": the click's focus change opens the rejection's
// message box, which takes the release, so the button only ever sees the press.
TEST(QtUserDialogs, AButtonWhoseReleaseAMessageBoxTookLooksReleased) {
  QtUserDialogs dialogs;
  const std::unique_ptr<TMain> window = CreateMainWindow(dialogs);
  TMain& main = *window;
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  QLineEdit* fmin = WindowTestAccess::rangeEdit(main, 0);
  auto* button = main.findChild<QPushButton*>(QStringLiteral("DiagramSetup"));
  ASSERT_NE(button, nullptr);
  fmin->setFocus();
  fmin->setText(QStringLiteral("3"));

  QString message;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      message = box->text();
      QTest::mouseRelease(box, Qt::LeftButton);
      box->accept();
    }
  });
  QTest::mousePress(button, Qt::LeftButton);
  QTest::qWait(10);

  EXPECT_EQ(message, QStringLiteral("Out of Range: 5Hz - Fmax"));
  EXPECT_FALSE(button->isDown());
  EXPECT_FALSE(main.setup()->isVisible()) << "the box took the click";
}

}  // namespace
}  // namespace tonplot
