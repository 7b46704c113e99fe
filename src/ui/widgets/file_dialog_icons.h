#pragma once

#include <QFileIconProvider>

namespace tonplot {

// The file dialogs' icons and type names, judged from the name alone. Qt's own provider reads the
// start of every file listed to guess its type, and a read from a device, a pipe or a file such
// as /proc/kmsg can wait for ever, freezing the program while the user merely types a folder name.
class NameOnlyIconProvider : public QFileIconProvider {
 public:
  QIcon icon(IconType type) const override;
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;
};

}  // namespace tonplot
