#pragma once

#include <array>
#include <optional>

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "core/response/response_slot.h"

class QWidget;

namespace tonplot {

// What a file dialog is for: each starts in the folder of the file last chosen for the same purpose.
enum class FileDialogPurpose { Load, Import, SaveResponse, SavePicture };
inline constexpr int kFileDialogPurposes = 4;

// Every modal question the program asks the user; tests substitute a scripted implementation.
class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // A modal message box with one OK button.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  // The open-file dialog; `filter` is in VCL form ("Name|*.a; *.b|Other|*.*"). Empty on cancel.
  virtual std::optional<QString> GetOpenFileName(QWidget* parent, const QString& filter, FileDialogPurpose purpose) = 0;
  // The save-file dialog (asks before overwriting); `defaultSuffix` is added to a bare name.
  virtual std::optional<QString> GetSaveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix,
                                                 FileDialogPurpose purpose) = 0;
  // The colour dialog opened on `initial`; empty on cancel.
  virtual std::optional<TColor> ChooseColor(QWidget* parent, TColor initial) = 0;
  // Opens a local document with the desktop's default handler; false when no handler took it.
  virtual bool OpenDocument(const QString& localPath) = 0;
};

// Qt's message box, non-native file dialogs, colour dialog and desktop services. A file dialog
// starts in the folder of the file last chosen for its purpose while the program runs.
class QtUserDialogs : public UserDialogs {
 public:
  void ShowMessage(QWidget* parent, const QString& text) override;
  std::optional<QString> GetOpenFileName(QWidget* parent, const QString& filter, FileDialogPurpose purpose) override;
  std::optional<QString> GetSaveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix,
                                         FileDialogPurpose purpose) override;
  std::optional<TColor> ChooseColor(QWidget* parent, TColor initial) override;
  bool OpenDocument(const QString& localPath) override;

 private:
  QString& FolderFor(FileDialogPurpose purpose) { return folders_[static_cast<std::size_t>(purpose)]; }
  std::array<QString, kFileDialogPurposes> folders_;
};

// A modal message box with one OK button titled "Tonplot", above every window of the program and
// wide enough for its title.
void ExecMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text);

// "Default|*.txt; *.zma|All files|*.*" as Qt's "Default (*.txt *.zma);;All files (*)": Qt matches
// "*.*" only against names with a dot, and "All files" must list every file.
QString QtFilterFromVcl(const QString& vclFilter);

}  // namespace tonplot
