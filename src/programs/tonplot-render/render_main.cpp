#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "core/files/standard_output.h"
#include "programs/tonplot-render/job_files.h"
#include "programs/tonplot-render/job_workers.h"
#include "programs/tonplot-render/render_batch.h"
#include "programs/tonplot-render/render_job.h"
#include "programs/tonplot-render/render_options.h"

namespace {

constexpr int kUsageStatus = 2;
constexpr int kRefusedStatus = 1;

int Usage(const std::string& error) {
  std::fprintf(stderr, "tonplot-render: %s\n%s", error.c_str(), tonplot::RenderUsageLine);
  return kUsageStatus;
}

// Qt's own notices (a missing runtime directory, font fallbacks) are not the program's messages.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tonplot;
  // A closed standard output is an error of the jobs that write to it, not the end of the batch.
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const std::optional<RenderOptions> options = ParseRenderOptions(args, error);
  if (!options) return Usage(error);
  if (options->help) return AnswerOnStandardOutput("tonplot-render", RenderHelpText);
  if (options->version) return AnswerOnStandardOutput("tonplot-render", "tonplot-render " TONPLOT_VERSION "\n");

  // Qt starts threads of its own, so a batch that forks workers starts it in each of them instead.
  std::optional<QGuiApplication> app;
  const auto startQt = [&app, argv] {
    // Rendering needs fonts but never a display, whatever platform the environment asks for.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    // Qt sees no options of ours, so none of them is taken for one of Qt's own.
    static int qtArgc = 1;
    static char* qtArgv[] = {argv[0], nullptr};
    app.emplace(qtArgc, qtArgv);
    std::setlocale(LC_NUMERIC, "C");
  };
  if (!options->batch)
    if (const std::string replaced = ReplacedInputError(*options); !replaced.empty()) return Usage(replaced);
  if (options->batch)
    return RunBatch({*options->batch, options->jobs.value_or(AvailableProcessors()), options->skipExisting,
                     options->progress, startQt});

  startQt();
  RenderRunner runner;
  std::string message;
  const bool ok = runner.Run(*options, message);
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  return ok ? 0 : kRefusedStatus;
}
