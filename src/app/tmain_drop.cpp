// Files dropped on the main window or named on the command line: each goes into the first empty
// slot of its kind and is loaded exactly as that slot's load button would load it.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include "app/tmain.h"
#include "app/user_dialogs.h"

namespace tonplot {

namespace {

// The local files a drag carries, in the order given.
QStringList LocalFiles(const QMimeData* mime) {
  QStringList files;
  if (!mime || !mime->hasUrls()) return files;
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile()) files.push_back(url.toLocalFile());
  return files;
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
    if (slot < 0)
      withoutSlot.push_back(QFileInfo(file).fileName());
    else
      LoadRDFromPath(slot, QFileInfo(file).absoluteFilePath());
  }
  if (withoutSlot.size() == 1)
    m_dialogs.ShowMessage(this, QStringLiteral("Нет свободного слота для файла ") + withoutSlot.front());
  else if (withoutSlot.size() > 1)
    m_dialogs.ShowMessage(this, QStringLiteral("Нет свободного слота для файлов: ") +
                                    withoutSlot.join(QStringLiteral(", ")));
}

}  // namespace tonplot
