/*
 * Runs one invocation: a fresh session takes the actions in order, then the picture, the CSV and
 * the report are written from its final state. The first failure ends the job, and outputs written
 * before it stay.
 */
#include "render/render_job.h"

#include <cstdio>

#include "render/job_freshness.h"
#include "render/picture_output.h"
#include "render/render_session.h"
#include "render/report_json.h"
#include "response/report_figures.h"
#include "settingswindow/response_writer.h"
#include "settingswindow/slots_csv.h"

namespace tonplot {

namespace {

// Writes `text` to `path`, or to standard output for "-"; false with the message box text.
bool WriteOutputText(const std::string& path, const std::string& text, std::string& message) {
  if (path == "-") {
    // Flushed at once because a buffered write may fail only then.
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return true;
    message = kMsgCannotWriteFile;
    return false;
  }
  // An empty status message means the save succeeded.
  message = SaveStatusMessage(SaveText(path, text));
  return message.empty();
}

}  // namespace

bool RenderRunner::Run(const RenderOptions& options, std::string& message) {
  // A skipped job counts as a success and leaves `message` alone.
  if ((skipExisting_ || options.skipExisting) && JobOutputsAreFresh(options)) return true;
  RenderSession session;
  for (const RenderAction& action : options.actions)
    if (!session.Apply(action, message)) return false;

  if (!options.output.empty()) {
    // Built for the first job with a picture and kept for later ones.
    if (!text_) text_.emplace();
    if (!WritePicture(session, *text_, options.output, pictures_)) {
      message = kMsgCannotWriteFile;
      return false;
    }
  }
  if (!options.csv.empty() && !WriteOutputText(options.csv, SlotsCsvText(session.State()), message)) return false;
  if (options.report.empty()) return true;
  const std::vector<SlotFigures> figures = ReportFigures(session.State(), options.reportBands);
  return WriteOutputText(options.report, ReportJsonText(session.State(), figures), message);
}

}  // namespace tonplot
