/*
 * Applies an invocation's actions in order to a new session, then writes the picture, CSV and
 * report it asks for from the resulting state. The first failure ends the run with its text in the
 * message, and nothing here undoes outputs already written.
 */
#include "programs/tonplot-render/render_job.h"

#include "core/files/standard_output.h"
#include "core/report/report_figures.h"
#include "core/report/report_json.h"
#include "core/report/slots_csv.h"
#include "core/response/response_loader.h"
#include "core/response/response_writer.h"
#include "draw/picture_output.h"
#include "programs/tonplot-render/job_freshness.h"
#include "programs/tonplot-render/render_session.h"

namespace tonplot {

namespace {

// Writes `text` to `path`, or to standard output for "-"; false with the message box text.
bool WriteOutputText(const std::string& path, const std::string& text, std::string& message) {
  if (path == "-") {
    if (WriteToStandardOutput(text)) return true;
    message = MessageText(kMsgCannotWriteFile, "-");
    return false;
  }
  // An empty status text means the save succeeded, so the message doubles as the result.
  message = SaveStatusMessage(SaveText(path, text), path);
  return message.empty();
}

}  // namespace

bool RenderRunner::Run(const RenderOptions& options, std::string& message) {
  // Leaves before any action runs, with the message untouched, so a skipped job repeats no import
  // warnings.
  if ((skipExisting_ || options.skipExisting) && JobOutputsAreFresh(options)) return true;
  RenderSession session;
  for (const RenderAction& action : options.actions)
    if (!session.Apply(action, message)) return false;

  if (!options.output.empty()) {
    // Built on first use because a parallel batch creates the runner before forking, while Qt
    // starts later in each worker.
    if (!text_) text_.emplace();
    const DiagramGeometry& geometry = session.State().Geometry;
    if (!WritePicture([&session](DiagramCanvas& canvas) { session.Draw(canvas); }, geometry.ImageWidth,
                      geometry.ImageHeight, *text_, options.output, pictures_, options.picture)) {
      message = MessageText(kMsgCannotWriteFile, FileNameOf(options.output));
      return false;
    }
  }
  if (!options.csv.empty() && !WriteOutputText(options.csv, SlotsCsvText(session.State()), message)) return false;
  if (!options.report.empty()) {
    const std::vector<SlotFigures> figures = ReportFigures(session.State(), options.reportBands);
    if (!WriteOutputText(options.report, ReportJsonText(session.State(), figures), message)) return false;
  }
  // A successful run can still leave text here, so callers must judge failure by the return value.
  message = session.Warnings();
  return true;
}

}  // namespace tonplot
