#pragma once

#include <QApplication>

namespace tonplot {

// The application object: an error that escapes an event handler is shown, and the program goes on.
class TonplotApplication : public QApplication {
  Q_OBJECT

 public:
  TonplotApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an error's message in a message box with one button.
void ShowErrorMessage(const QString& text);

}  // namespace tonplot
