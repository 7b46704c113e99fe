// Files dropped on the main window or named on the command line: each goes into the first empty
// slot of its kind and is loaded exactly as that slot's load button would load it.
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include "app/tmain.h"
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

// ".zma" files go to the ZMA slots 4..7, every other file to the FRD slots 0..3; -1 when all
// four are taken.
int FirstEmptySlotFor(const TonplotState& state, const QString& file) {
  const int first = file.endsWith(QStringLiteral(".zma"), Qt::CaseInsensitive) ? 4 : 0;
  for (int i = first; i < first + 4; ++i)
    if (!state.Slots[static_cast<std::size_t>(i)].Loaded) return i;
  return -1;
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
  QStringList withoutSlot;
  for (const QString& file : files) {
    const int slot = FirstEmptySlotFor(m_state, file);
    if (slot < 0) withoutSlot.push_back(QFileInfo(file).fileName());
    else LoadRDFromPath(slot, AbsoluteFileName(file));
  }
  if (withoutSlot.size() == 1)
    m_dialogs.ShowMessage(this, QStringLiteral("Нет свободного слота для файла ") + withoutSlot.front());
  else if (withoutSlot.size() > 1)
    m_dialogs.ShowMessage(this,
                          QStringLiteral("Нет свободного слота для файлов: ") + withoutSlot.join(QStringLiteral(", ")));
}

}  // namespace tonplot
