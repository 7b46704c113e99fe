/*
 * Runs one command line: parses it, applies its actions in order to a fresh session, then draws
 * and writes a PNG if an output path was given. Usage errors and --help are settled before Qt
 * starts. The first refused action ends the run, but files written by earlier save actions remain.
 */
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "render/png_output.h"
#include "render/qt_text_renderer.h"
#include "render/render_options.h"
#include "render/render_session.h"
#include "settingswindow/response_writer.h"

namespace {

constexpr int kUsageStatus = 2;
constexpr int kRefusedStatus = 1;

int Usage(const std::string& error) {
  std::fprintf(stderr, "tonplot-render: %s\nusage: tonplot-render [OPTION]... -o FILE.png (see --help)\n",
               error.c_str());
  return kUsageStatus;
}

// Qt's own notices (a missing runtime directory, font fallbacks) are not the program's messages.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
}

int Refused(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return kRefusedStatus;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tonplot;
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const std::optional<RenderOptions> options = ParseRenderOptions(args, error);
  if (!options) return Usage(error);
  if (options->help) {
    std::fputs(RenderHelpText, stdout);
    return 0;
  }

  // Rendering needs fonts but no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Installed before the application object so that notices from Qt's start-up are filtered too.
  qInstallMessageHandler(QuietQtMessages);
  QGuiApplication app(argc, argv);
  // On Unix the QGuiApplication constructor adopts the environment's locale, so this must follow
  // it; otherwise a decimal-comma locale would change how C number functions treat 3.5.
  std::setlocale(LC_NUMERIC, "C");

  RenderSession session;
  // Rendering leaves the program's recent-file list alone: loading here records no path.
  TonplotState& state = session.State();
  for (const RenderAction& action : options->actions) {
    std::string message;
    if (!session.Apply(action, message)) return Refused(message);
  }
  if (options->output.empty()) return 0;

  // Its QFont and QFontMetrics need the application object to exist.
  QtTextRenderer text;
  DiagramCanvas canvas(state.Geometry.ImageWidth, state.Geometry.ImageHeight, text);
  session.Draw(canvas);
  if (!WriteCanvasPng(canvas, QFile::decodeName(QByteArray::fromStdString(options->output))))
    return Refused(MsgCannotWriteFile);
  return 0;
}
