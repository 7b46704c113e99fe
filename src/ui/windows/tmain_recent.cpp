// The recent files in the File menu, as the settings file lists them.
#include <QAction>
#include <QFontMetrics>
#include <QMenu>

#include "ui/widgets/native_file_name.h"
#include "ui/windows/tmain.h"

namespace tonplot {

namespace {

// The widest a path is shown in the menu before its middle gives way to an ellipsis.
constexpr int kRecentCaptionWidth = 420;

// "&1 /home/…/woofer.frd": the number as the item's mnemonic and the path's own '&' shown as is.
QString RecentFileCaption(int index, const QString& path, const QFontMetrics& metrics) {
  QString shown = metrics.elidedText(path, Qt::ElideMiddle, kRecentCaptionWidth);
  shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return QStringLiteral("&%1 ").arg(index + 1) + shown;
}

}  // namespace

void TMain::BuildRecentFileItems(QMenu* file) {
  recentSeparator_ = file->addSeparator();
  for (int i = 0; i < kRecentFileMax; ++i) {
    QAction* item = file->addAction(QString());
    item->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
    connect(item, &QAction::triggered, this, [this, i] { RecentFileClick(i); });
    recentActions_[static_cast<std::size_t>(i)] = item;
  }
  file->setToolTipsVisible(true);
}

void TMain::ShowRecentFiles() {
  const QFontMetrics metrics(fileMenu_->font());
  for (std::size_t i = 0; i < recentActions_.size(); ++i) {
    QAction* item = recentActions_[i];
    const bool listed = i < recent_.entries.size();
    item->setVisible(listed);
    if (!listed) continue;
    const QString path = FileNameToQt(recent_.entries[i]);
    item->setText(RecentFileCaption(static_cast<int>(i), path, metrics));
    item->setToolTip(path);
  }
  recentSeparator_->setVisible(!recent_.entries.empty());
}

void TMain::RecentFileClick(int index) {
  const std::size_t i = static_cast<std::size_t>(index);
  if (i >= recent_.entries.size()) return;
  // A copy: loading records the path again, which moves the entries.
  const std::string path = recent_.entries[i];
  LoadFiles({FileNameToQt(path)});
}

}  // namespace tonplot
