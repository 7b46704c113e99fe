// Files dropped on the main window or named on the command line: each goes into the first empty
// slot of its kind and is loaded exactly as that slot's load button would load it.
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include "app/tmain.h"
#include "response/free_slot.h"
#include "widgets/native_file_name.h"
#include "widgets/user_dialogs.h"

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

// The name as given, made absolute against the working directory.
QString AbsoluteFileName(const QString& file) {
  if (QDir::isAbsolutePath(file)) return QDir::cleanPath(file);
  return QDir::cleanPath(FileNameToQt(WorkingDirectory()) + QLatin1Char('/') + file);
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

void TMain::LoadFiles(const QStringList& files) {
  std::vector<std::string> withoutSlot;
  for (const QString& file : files) {
    const std::string name = NativeFileName(file);
    const int slot = FirstEmptySlotFor(m_state.Slots, name);
    if (slot < 0) withoutSlot.push_back(name);
    else LoadRDFromPath(slot, AbsoluteFileName(file));
  }
  const std::string message = NoFreeSlotMessage(withoutSlot);
  if (!message.empty()) m_dialogs.ShowMessage(this, FileNameToQt(message));
}

}  // namespace tonplot
