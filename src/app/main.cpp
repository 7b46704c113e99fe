#include <clocale>
#include <exception>
#include <new>

#include <QIcon>

#include "app/tabout.h"
#include "app/tmain.h"
#include "app/tonplot_application.h"
#include "app/tonplot_windows.h"
#include "app/user_dialogs.h"
#include "response/native_file_name.h"

int main(int argc, char** argv) {
  tonplot::TonplotApplication app(argc, argv);
  // Qt sets the process locale from the environment; numbers are always read and printed with a point.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Tonplot"));
  QApplication::setWindowIcon(QIcon(tonplot::TonplotPicture(64)));
  // Ties the windows to tonplot.desktop, whose name and icon the desktop then shows.
  QApplication::setDesktopFileName(QStringLiteral("tonplot"));
  try {
    tonplot::QtUserDialogs dialogs;
    tonplot::TonplotWindows windows = tonplot::CreateWindows(dialogs);
    windows.main->show();
    // The desktop passes the files a user opens with Tonplot (Exec=tonplot %F).
    // A name goes on as its bytes, which need not be UTF-8.
    QStringList files;
    for (int i = 1; i < argc; ++i) files.push_back(tonplot::FileNameToQt(argv[i]));
    windows.main->LoadFiles(files);
    QApplication::exec();
  } catch (const std::bad_alloc&) {
    tonplot::ShowErrorMessage(QStringLiteral("Ошибка при выделении памяти"));
  } catch (const std::exception& e) {
    tonplot::ShowErrorMessage(QString::fromLocal8Bit(e.what()));
  }
  return 0;
}
