#include <clocale>

#include <gtest/gtest.h>
#include <QGuiApplication>

// Fonts need a QGuiApplication; the offscreen platform needs no display.
int main(int argc, char** argv) {
  // The program's own (Russian) file messages, whatever the developer's language.
  qputenv("LC_ALL", "C.UTF-8");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
