// Files dropped on the main window or named on the command line: each goes into the first empty
// slot of its kind and is loaded exactly as that slot's load button would load it, or imported.
#include <algorithm>
#include <cstdlib>
#include <string>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include "core/response/free_slot.h"
#include "ui/widgets/native_file_name.h"
#include "ui/widgets/user_dialogs.h"
#include "ui/windows/tmain.h"

namespace tonplot {

namespace {

// A file URL's path from its percent-encoded bytes, which need not be UTF-8 (a host is kept as Qt keeps it).
QString LocalFileName(const QUrl& url) {
  if (!url.host().isEmpty()) return url.toLocalFile();
  return FileNameToQt(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
}

// The local files a drag carries, in the order given.
QStringList LocalFiles(const QMimeData* mime) {
  QStringList files;
  if (!mime || !mime->hasUrls()) return files;
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile()) files.push_back(LocalFileName(url));
  return files;
}

bool HasParentStep(const QString& file) { return file.split(QLatin1Char('/')).contains(QStringLiteral("..")); }

// The folder part of a name resolved as the kernel resolves it, followed by the last part; empty
// when the folder cannot be resolved.
QString WithResolvedFolder(const QString& file) {
  const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
  const QString last = file.mid(slash + 1);
  if (last == QStringLiteral("..") || last == QStringLiteral(".")) return QString();
  const std::string folder = NativeFileName(file.left(std::max<qsizetype>(slash, 1)));
  char* resolved = realpath(folder.c_str(), nullptr);
  if (!resolved) return QString();
  QString result = FileNameToQt(resolved);
  free(resolved);
  if (!result.endsWith(QLatin1Char('/'))) result += QLatin1Char('/');
  return result + last;
}

// The name as given, made absolute against the working directory. A ".." after a symbolic link
// leads out of the link's target, not back out of the link, so such a name is never cleaned as
// text: its folder is resolved by the kernel, or the name is kept as it is for the open to resolve.
QString AbsoluteFileName(const QString& file) {
  const QString absolute =
      QDir::isAbsolutePath(file) ? file : FileNameToQt(WorkingDirectory()) + QLatin1Char('/') + file;
  if (!HasParentStep(absolute)) return QDir::cleanPath(absolute);
  const QString resolved = WithResolvedFolder(absolute);
  return resolved.isEmpty() ? absolute : resolved;
}

}  // namespace

void TMain::EnableFileDrops() {
  setAcceptDrops(true);
  // A range field would otherwise take a file dropped on it as text.
  for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->setAcceptDrops(false);
}

void TMain::dragEnterEvent(QDragEnterEvent* event) {
  if (!LocalFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TMain::dropEvent(QDropEvent* event) {
  const QStringList files = LocalFiles(event->mimeData());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  LoadFiles(files);
}

void TMain::LoadFiles(const QStringList& files) { PlaceFiles(files, &TMain::LoadRDFromPath); }

void TMain::ImportFiles(const QStringList& files) { PlaceFiles(files, &TMain::ImportRD); }

void TMain::PlaceFiles(const QStringList& files, void (TMain::*read)(int, const QString&)) {
  std::vector<std::string> withoutSlot;
  for (const QString& file : files) {
    const std::string name = NativeFileName(file);
    const int slot = FirstEmptySlotFor(state_.Slots, name);
    if (slot < 0) withoutSlot.push_back(name);
    else (this->*read)(slot, AbsoluteFileName(file));
  }
  SayNoFreeSlot(withoutSlot);
}

void TMain::SayNoFreeSlot(const std::vector<std::string>& withoutSlot) {
  const std::string message = NoFreeSlotMessage(withoutSlot);
  if (!message.empty()) dialogs_.ShowMessage(this, FileNameToQt(message));
}

}  // namespace tonplot
