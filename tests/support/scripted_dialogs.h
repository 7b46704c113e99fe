#pragma once

#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QString>

#include "ui/widgets/user_dialogs.h"

namespace tonplot {

// Dialogs for window tests: each question takes the next queued answer (a question with none
// queued fails the test and is answered "cancel"), and everything shown is recorded.
class ScriptedDialogs : public UserDialogs {
 public:
  // Queued answers; std::nullopt stands for Cancel.
  std::deque<std::optional<QString>> openAnswers;
  std::deque<std::optional<QString>> saveAnswers;
  std::deque<std::optional<TColor>> colorAnswers;

  // What the program showed or asked, in order.
  std::vector<QString> messages;
  std::vector<QString> openFilters;
  std::vector<std::pair<QString, QString>> saveRequests;  // filter, default suffix
  std::vector<TColor> colorInitials;                      // the colour each colour dialog opened on
  std::vector<QString> documents;
  std::vector<FileDialogPurpose> openPurposes;
  std::vector<FileDialogPurpose> savePurposes;
  // What OpenDocument answers: whether a program took the document.
  bool documentOpens = true;

  void ShowMessage(QWidget*, const QString& text) override { messages.push_back(text); }

  std::optional<QString> GetOpenFileName(QWidget*, const QString& filter, FileDialogPurpose purpose) override {
    openFilters.push_back(filter);
    openPurposes.push_back(purpose);
    return Next(openAnswers, "open-file");
  }

  std::optional<QString> GetSaveFileName(QWidget*, const QString& filter, const QString& defaultSuffix,
                                         FileDialogPurpose purpose) override {
    saveRequests.emplace_back(filter, defaultSuffix);
    savePurposes.push_back(purpose);
    return Next(saveAnswers, "save-file");
  }

  std::optional<TColor> ChooseColor(QWidget*, TColor initial) override {
    colorInitials.push_back(initial);
    return Next(colorAnswers, "colour");
  }

  bool OpenDocument(const QString& localPath) override {
    documents.push_back(localPath);
    return documentOpens;
  }

 private:
  template <typename T>
  static std::optional<T> Next(std::deque<std::optional<T>>& queue, const char* what) {
    // One object returned on both paths: with two returns, GCC's optimiser took the copied answer
    // for possibly uninitialized.
    std::optional<T> answer;
    if (queue.empty()) {
      ADD_FAILURE() << "unexpected " << what << " dialog";
    } else {
      answer = std::move(queue.front());
      queue.pop_front();
    }
    return answer;
  }
};

}  // namespace tonplot
