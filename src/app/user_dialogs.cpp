/*
 * Answers the program's requests for messages, file names, colours and documents with Qt's
 * dialogs. Each dialog blocks until it is closed, and a cancelled choice comes back as an empty
 * optional, so callers can tell it from a real answer. File filters arrive as text divided by bars
 * and are rewritten for Qt first.
 */
#include "app/user_dialogs.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "app/window_style.h"

namespace tonplot {

QString QtFilterFromVcl(const QString& vclFilter) {
  const QStringList parts = vclFilter.split(QLatin1Char('|'));
  QStringList entries;
  // Captions and patterns alternate, so the step is two and a last caption without patterns is
  // dropped. "Default|*.txt; *.zma|All files|*.*" becomes "Default (*.txt *.zma);;All files
  // (*.*)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) patterns << p.trimmed();
    entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
  }
  return entries.join(QStringLiteral(";;"));
}

void QtUserDialogs::ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tonplot"), text, QMessageBox::Ok, parent);
  box.exec();
}

std::optional<QString> QtUserDialogs::GetOpenFileName(QWidget* parent, const QString& filter) {
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QtFilterFromVcl(filter));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

std::optional<QString> QtUserDialogs::GetSaveFileName(QWidget* parent, const QString& filter,
                                                      const QString& defaultSuffix) {
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Accepts a name that does not exist yet, unlike the open dialog.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QtFilterFromVcl(filter));
  // Qt adds this suffix only to a name typed without one.
  dialog.setDefaultSuffix(defaultSuffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

std::optional<TColor> QtUserDialogs::ChooseColor(QWidget* parent, TColor initial) {
  const QColor chosen =
      QColorDialog::getColor(ToQColor(initial), parent, QString(), QColorDialog::DontUseNativeDialog);
  // Qt returns an invalid colour when the dialog is cancelled.
  if (!chosen.isValid()) return std::nullopt;
  return FromQColor(chosen);
}

void QtUserDialogs::OpenDocument(const QString& localPath) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(localPath));
}

}  // namespace tonplot
