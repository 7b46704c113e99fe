#include "programs/tonplot-convert/convert_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "core/convert/convert_file.h"
#include "core/convert/converted_phase.h"
#include "core/convert/converted_text.h"
#include "core/convert/export_check.h"
#include "core/convert/export_text.h"
#include "core/files/byte_source.h"
#include "core/files/file_replace.h"
#include "core/files/path_split.h"
#include "core/files/progress_line.h"

namespace tonplot {

namespace {

constexpr int kFailedStatus = 1;

// FILE, or standard input for "-"; null when it cannot be opened.
std::unique_ptr<ByteSource> OpenInput(const std::string& input) {
  if (input == "-") return std::make_unique<DescriptorSource>(STDIN_FILENO);
  return OpenRegularFile(input);
}

// True when `target` names the very file that `input` reads (the same device and inode,
// through any link or name).
bool SameFile(const std::string& input, const std::string& target) {
  struct stat in {
  }, out{};
  const int read = input == "-" ? ::fstat(STDIN_FILENO, &in) : ::stat(input.c_str(), &in);
  if (read != 0 || ::stat(target.c_str(), &out) != 0) return false;
  return in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class Converter {
 public:
  // Messages go to standard error through `progress`, above its line when it shows one.
  Converter(const ConvertOptions& options, std::FILE* out, ProgressLine& progress)
      : options_(options), out_(out), progress_(progress) {}

  // Converts one FILE to `target`, or to standard output when it is empty.
  void Convert(const std::string& input, const std::string& target) {
    if (!target.empty() && SameFile(input, target)) return Fail(target, "is " + input + " itself: refused");
    const std::unique_ptr<ByteSource> source = OpenInput(input);
    if (!source) return Fail(input, "cannot open");
    ExportRequest request = options_.request;
    request.impedance = request.impedance || EndsWithNoCase(target, ".zma") || EndsWithNoCase(input, ".zma");
    ConvertedExport done;
    if (!ConvertExportStream(*source, done, request, input == "-" ? 0 : FileSizeOf(input)))
      return Fail(input, "cannot read");
    if (!done.refusal.empty()) return Fail(input, done.refusal);
    if (!done.warning.empty()) progress_.Message(input + ": " + done.warning + "\n");
    if (!ChoosePhaseOf(input, done, request.impedance)) return;
    const std::string& converted = done.text;
    if (target.empty()) {
      if (std::fwrite(converted.data(), 1, converted.size(), out_) != converted.size() || std::fflush(out_) != 0)
        Fail("standard output", "cannot write");
      return;
    }
    switch (ReplaceFileContents(target, converted)) {
      case ReplaceStatus::Replaced:
        return;
      case ReplaceStatus::CannotCreate:
        return Fail(target, "cannot create");
      case ReplaceStatus::WriteFailed:
        return Fail(target, "cannot write");
    }
  }

  // Converts every FILE into the folder, which must exist. An output that would replace any
  // input of the run, or a file written from an earlier input, is refused before anything is
  // written.
  void ConvertInto(const std::string& directory, const std::vector<std::string>& inputs) {
    if (!IsFolder(directory)) return Fail(directory, "no such folder (create it first)");
    std::vector<std::string> targets;
    for (const std::string& input : inputs) {
      const std::string target = directory + (directory.back() == '/' ? "" : "/") + ConvertedFileName(input);
      targets.push_back(Refused(inputs, input, target) ? std::string() : target);
    }
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      if (!targets[i].empty()) Convert(inputs[i], targets[i]);
      progress_.Done();
    }
  }

  void Check(const std::string& input) {
    const std::unique_ptr<ByteSource> source = OpenInput(input);
    std::string bytes;
    if (!source || !ReadAllBytes(*source, bytes)) {
      std::fprintf(out_, "%s: cannot open\n", input.c_str());
      status_ = kFailedStatus;
      return;
    }
    const CheckReport report = CheckExportText(bytes, options_.request);
    std::fprintf(out_, "%s: %s\n", input.c_str(), report.text.c_str());
    if (report.verdict != CheckVerdict::LoadsWhole) status_ = kFailedStatus;
  }

  int Status() {
    if (std::fflush(out_) != 0) status_ = kFailedStatus;
    return status_;
  }

 private:
  // True, with a message, when `target` would replace an input of the run or a file written
  // from an earlier one.
  bool Refused(const std::vector<std::string>& inputs, const std::string& input, const std::string& target) {
    if (!written_.insert(target).second) {
      Fail(target, "already written from an earlier file, " + input + " skipped");
      return true;
    }
    for (const std::string& other : inputs) {
      if (!SameFile(other, target)) continue;
      Fail(target, "is " + other + (other == input ? " itself" : ", an input of this run") + ": refused");
      return true;
    }
    return false;
  }

  // Gives the converted points the phase asked for; false when the file fails.
  bool ChoosePhaseOf(const std::string& input, ConvertedExport& done, bool ohms) {
    switch (ChoosePhase(done, options_.phase, options_.force, ohms)) {
      case PhaseOutcome::Written:
        return true;
      case PhaseOutcome::OwnKept:
        progress_.Message(input + ": has a phase of its own, kept (--force replaces it)\n");
        return true;
      case PhaseOutcome::NoMinimum:
        Fail(input, "no minimum phase: an impedance at or below 0 ohm");
        return false;
    }
    return false;
  }

  void Fail(const std::string& name, const std::string& why) {
    progress_.Message(name + ": " + why + "\n");
    status_ = kFailedStatus;
  }

  const ConvertOptions& options_;
  std::FILE* out_;
  ProgressLine& progress_;
  int status_ = 0;
  std::set<std::string> written_;
};

}  // namespace

std::string ConvertedFileName(const std::string& input) {
  const std::string name = SplitPath(input).name;
  const std::size_t dot = name.rfind('.');
  const bool extension = dot != std::string::npos && dot != 0;
  const std::string stem = extension ? name.substr(0, dot) : name;
  return stem + (extension && EndsWithNoCase(name, ".zma") ? ".zma" : ".frd");
}

int RunConvert(const ConvertOptions& options, std::FILE* out, std::FILE* err) {
  using Mode = ConvertOptions::Mode;
  // Only -d leaves the terminal to the line; one file is over before a line would help.
  const bool many = options.inputs.size() > 1 || options.progress.value_or(false);
  ProgressLine progress(err, options.inputs.size(), "files",
                        options.mode == Mode::ToDirectory && many && ShowProgress(options.progress, err));
  Converter converter(options, out, progress);
  if (options.mode == Mode::ToDirectory) {
    converter.ConvertInto(options.output, options.inputs);
    progress.Finish();
    return converter.Status();
  }
  for (const std::string& input : options.inputs) {
    switch (options.mode) {
      case Mode::ToStandardOutput:
        converter.Convert(input, {});
        break;
      case Mode::ToFile:
        converter.Convert(input, options.output);
        break;
      case Mode::Check:
        converter.Check(input);
        break;
      case Mode::ToDirectory:
      case Mode::Help:
      case Mode::Version:
        break;
    }
    progress.Done();
  }
  progress.Finish();
  return converter.Status();
}

}  // namespace tonplot
