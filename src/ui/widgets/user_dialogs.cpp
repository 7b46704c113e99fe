#include "ui/widgets/user_dialogs.h"

#include <algorithm>

#include <QAbstractButton>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>
#include <QTreeView>
#include <QUrl>

#include "ui/widgets/file_dialog_icons.h"
#include "ui/widgets/window_stacking.h"
#include "ui/widgets/window_style.h"

namespace tonplot {

namespace {

constexpr int kFileDialogWidth = 760;
constexpr int kFileDialogHeight = 460;
constexpr int kFileDialogLines = 24;

// Set in every case: Qt's dialogs would otherwise start where any of them was last accepted.
QString FolderOrStart(const QString& remembered) { return remembered.isEmpty() ? QDir::currentPath() : remembered; }

// Qt's own dialog, listing files without reading any of them: a folder's custom icon comes from a
// file inside it, which may be a pipe.
void UseSafeListing(QFileDialog& dialog, NameOnlyIconProvider& icons) {
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontUseCustomDirectoryIcons);
  dialog.setIconProvider(&icons);
}

// Qt's default size cuts the list's columns ("152...KiB"): size, type and date take the room
// their texts need and the name the rest of a dialog wide enough for all four.
void ShowColumnsWhole(QFileDialog& dialog) {
  // In lines of the dialog's font, so that a larger desktop font gets a larger dialog.
  const int line = dialog.fontMetrics().height();
  dialog.resize(std::max(kFileDialogWidth, kFileDialogLines * 2 * line),
                std::max(kFileDialogHeight, kFileDialogLines * line));
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!view) return;
  QHeaderView* header = view->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < header->count(); ++column)
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

// A box sized to a short text would be narrower than its title, which the title bar then cuts.
void KeepTitleWhole(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  // The box fixes its size from its layout's minimum, so the room is a spacer across the layout.
  grid->addItem(new QSpacerItem(WholeTitleWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

QString QtFilterFromVcl(const QString& vclFilter) {
  const QStringList parts = vclFilter.split(QLatin1Char('|'));
  QStringList entries;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const QString pattern = p.trimmed();
      patterns << (pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern);
    }
    entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
  }
  return entries.join(QStringLiteral(";;"));
}

void ExecMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, QStringLiteral("Tonplot"), text, QMessageBox::Ok, parent);
  KeepTitleWhole(box);
  OpenAboveProgramWindows(&box);
  box.exec();
}

void QtUserDialogs::ShowMessage(QWidget* parent, const QString& text) {
  ExecMessageBox(parent, QMessageBox::NoIcon, text);
  if (!parent) return;
  // A click that moved the focus out of a field opened this box before the button it pressed saw
  // the press, and the box took the release: once that press has been delivered, show the button
  // released again unless a mouse button is really still held.
  QPointer<QWidget> window = parent->window();
  QMetaObject::invokeMethod(
      window,
      [window] {
        if (!window || QGuiApplication::mouseButtons() != Qt::NoButton) return;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
          if (button->isDown()) button->setDown(false);
      },
      Qt::QueuedConnection);
}

namespace {

// Shows an open or save dialog in `folder`, which then remembers the chosen file's folder; the
// icon provider, the caller's, outlives the dialog.
std::optional<QString> ChooseFile(QFileDialog& dialog, NameOnlyIconProvider& icons, QFileDialog::AcceptMode accept,
                                  const QString& filter, const QString& defaultSuffix, QString& folder) {
  UseSafeListing(dialog, icons);
  ShowColumnsWhole(dialog);
  dialog.setAcceptMode(accept);
  dialog.setFileMode(accept == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setNameFilter(QtFilterFromVcl(filter));
  if (!defaultSuffix.isEmpty()) dialog.setDefaultSuffix(defaultSuffix);
  dialog.setDirectory(FolderOrStart(folder));
  OpenAboveProgramWindows(&dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString chosen = dialog.selectedFiles().first();
  folder = QFileInfo(chosen).absolutePath();
  return chosen;
}

}  // namespace

std::optional<QString> QtUserDialogs::GetOpenFileName(QWidget* parent, const QString& filter,
                                                      FileDialogPurpose purpose) {
  NameOnlyIconProvider icons;
  QFileDialog dialog(parent);
  return ChooseFile(dialog, icons, QFileDialog::AcceptOpen, filter, QString(), FolderFor(purpose));
}

std::optional<QString> QtUserDialogs::GetSaveFileName(QWidget* parent, const QString& filter,
                                                      const QString& defaultSuffix, FileDialogPurpose purpose) {
  NameOnlyIconProvider icons;
  QFileDialog dialog(parent);
  return ChooseFile(dialog, icons, QFileDialog::AcceptSave, filter, defaultSuffix, FolderFor(purpose));
}

std::optional<TColor> QtUserDialogs::ChooseColor(QWidget* parent, TColor initial) {
  QColorDialog dialog(ToQColor(initial), parent);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  OpenAboveProgramWindows(&dialog);
  if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid()) return std::nullopt;
  return FromQColor(dialog.selectedColor());
}

bool QtUserDialogs::OpenDocument(const QString& localPath) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(localPath));
}

}  // namespace tonplot
