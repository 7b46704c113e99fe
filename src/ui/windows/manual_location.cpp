#include "ui/windows/manual_location.h"

#include <QDir>
#include <QFileInfo>

// TONPLOT_MANUAL_FROM_PROGRAM, the manual's path relative to the installed program's folder, comes
// from the install rules so that the two cannot drift apart.

namespace tonplot {

QString ManualPath(const QString& startDirectory, const QString& programDirectory) {
  QString local = startDirectory + QStringLiteral("/manual.html");
  if (QFileInfo(local).isFile()) return local;
  QString installed = QDir::cleanPath(programDirectory + QStringLiteral("/" TONPLOT_MANUAL_FROM_PROGRAM));
  if (QFileInfo(installed).isFile()) return installed;
  return {};
}

}  // namespace tonplot
