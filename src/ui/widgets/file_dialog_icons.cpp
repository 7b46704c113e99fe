#include "ui/widgets/file_dialog_icons.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

namespace tonplot {

namespace {

// A file's type from its name; no file is opened.
QMimeType TypeFromName(const QFileInfo& info) {
  return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
}

}  // namespace

QIcon NameOnlyIconProvider::icon(IconType type) const { return QFileIconProvider::icon(type); }

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
  if (info.isRoot()) return icon(Drive);
  if (info.isDir()) return icon(Folder);
  const QIcon themed = QIcon::fromTheme(TypeFromName(info).iconName());
  return themed.isNull() ? icon(File) : themed;
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
  // Only a file's type is guessed from its contents; everything else is named without a read.
  if (!info.isFile()) return QFileIconProvider::type(info);
  return TypeFromName(info).comment();
}

}  // namespace tonplot
