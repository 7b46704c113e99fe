/*
 * Wraps Qt's event delivery so that an exception leaving a handler ends in a message box and does
 * not travel up through Qt's event loop.
 */
#include "programs/tonplot/tonplot_application.h"

#include <exception>

#include "ui/widgets/user_dialogs.h"

namespace tonplot {

TonplotApplication::TonplotApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TonplotApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowErrorMessage(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    ShowErrorMessage(QStringLiteral("Unknown error"));
  }
  // An event whose handler threw counts as not handled.
  return false;
}

void ShowErrorMessage(const QString& text) { ExecMessageBox(nullptr, QMessageBox::Critical, text); }

}  // namespace tonplot
