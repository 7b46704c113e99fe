#include <clocale>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <QIcon>

#include "core/response/response_reader.h"
#include "programs/tonplot/command_line.h"
#include "programs/tonplot/display_connection.h"
#include "programs/tonplot/font_warm_up.h"
#include "programs/tonplot/session_bus.h"
#include "programs/tonplot/tonplot_application.h"
#include "programs/tonplot/tonplot_windows.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/native_file_name.h"
#include "ui/widgets/user_dialogs.h"
#include "ui/windows/tabout.h"
#include "ui/windows/tmain.h"

int main(int argc, char** argv) {
  const tonplot::CommandLine line = tonplot::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (const std::optional<int> status = tonplot::AnswerWithoutWindow(line)) return *status;
  // Qt sees the program name only: every other word has been read above, and Qt's own options
  // would otherwise take file names such as "-style".
  int qtArgc = 1;
  // Before any second thread starts: see SessionBusWithoutLaunch.
  tonplot::SessionBusWithoutLaunch sessionBus;
  tonplot::WarmUpThread fontConfig = tonplot::StartFontConfigWarmUp();
  tonplot::DisplayConnectionGuard display;
  tonplot::TonplotApplication app(qtArgc, argv);
  display.Connected();
  // Qt sets the process locale from the environment; numbers are always read and printed with a point.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Tonplot"));
  // The icon has no text, so it is drawn while the font configuration is still being read.
  QApplication::setWindowIcon(QIcon(tonplot::TonplotPicture(64)));
  // Ties the windows to the installed desktop entry, whose name and icon the desktop then shows.
  QApplication::setDesktopFileName(QStringLiteral(TONPLOT_APP_ID));
  QApplication::setStyle(new tonplot::AppStyle);
  fontConfig.Finish();
  tonplot::WarmUpThread fontDatabase = tonplot::StartFontDatabaseWarmUp();
  try {
    tonplot::QtUserDialogs dialogs;
    const std::unique_ptr<tonplot::TMain> window = tonplot::CreateMainWindow(dialogs);
    window->show();
    // The desktop passes the files a user opens with Tonplot (Exec=tonplot %F).
    // A name goes on as its bytes, which need not be UTF-8.
    QStringList files;
    for (const std::string& file : line.files) files.push_back(tonplot::FileNameToQt(file));
    window->LoadFiles(files);
    QStringList imports;
    for (const std::string& file : line.imports) imports.push_back(tonplot::FileNameToQt(file));
    window->ImportFiles(imports);
    // The windows have asked for the session bus by now; the environment goes back as it was
    // once no other thread of ours can be reading it.
    fontDatabase.Finish();
    sessionBus.Restore();
    QApplication::exec();
  } catch (const std::bad_alloc&) {
    tonplot::ShowErrorMessage(QString::fromStdString(tonplot::MessageText(tonplot::kMsgOutOfMemory)));
    return 1;
  } catch (const std::exception& e) {
    tonplot::ShowErrorMessage(QString::fromLocal8Bit(e.what()));
    return 1;
  }
  return 0;
}
