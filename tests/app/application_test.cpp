/*
 * Checks that an exception thrown in an event handler appears in a message box and that later
 * events are still handled.
 */
#include <clocale>
#include <stdexcept>

#include <gtest/gtest.h>
#include <QMessageBox>
#include <QTimer>

#include "app/tonplot_application.h"

namespace tonplot {
namespace {

// An object whose handler fails the way a handler of the program can.
class FailingReceiver : public QObject {
 public:
  int handled = 0;
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    ++handled;
    if (handled == 1) throw std::runtime_error("Ошибка в обработчике");
    return true;
  }
};

TEST(TonplotApplication, AnErrorEscapingAHandlerIsShownAndTheProgramGoesOn) {
  FailingReceiver receiver;
  QString shown;
  // Queued before the event is sent, because the modal box then blocks; its own event loop runs
  // this timer, which reads the text and closes the box.
  QTimer::singleShot(0, [&shown] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->accept();
    }
  });
  QEvent first(QEvent::User);
  EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &first));
  EXPECT_EQ(shown.toStdString(), "Ошибка в обработчике");

  QEvent second(QEvent::User);
  EXPECT_TRUE(QCoreApplication::sendEvent(&receiver, &second));
  EXPECT_EQ(receiver.handled, 2);
}

}  // namespace
}  // namespace tonplot

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  tonplot::TonplotApplication app(argc, argv);
  // Qt's application constructor may take the locale from the environment, so the decimal point is
  // restored after it.
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
