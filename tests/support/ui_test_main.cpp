#include <clocale>

#include <gtest/gtest.h>
#include <QApplication>

#include "programs/tonplot/session_bus.h"

int main(int argc, char** argv) {
  // The program's own (Russian) file messages, whatever the developer's language.
  qputenv("LC_ALL", "C.UTF-8");
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  // The tests' windows ask for the session bus too, while other threads run.
  const tonplot::SessionBusWithoutLaunch sessionBus;
  QApplication app(argc, argv);
  // Qt sets the process locale from the environment; numbers are always read and printed with a point.
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
