#include <QApplication>
#include <QMainWindow>

// The least a Qt Widgets program does to show a window with the main window's flags and size:
// the start-up baseline of bench/startup-ratio.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                                  Qt::MSWindowsFixedSizeDialogHint);
  window.setFixedSize(650, 488);
  window.show();
  return QApplication::exec();
}
