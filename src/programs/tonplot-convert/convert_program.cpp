#include "programs/tonplot-convert/convert_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "core/convert/convert_file.h"
#include "core/convert/converted_phase.h"
#include "core/convert/converted_text.h"
#include "core/convert/export_check.h"
#include "core/convert/export_reader.h"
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

class Converter {
 public:
  // Messages go to standard error through `progress`, above its line when it shows one.
  Converter(std::FILE* out, ProgressLine& progress, const ConvertOptions& options)
      : out_(out), progress_(progress), phase_(options.phase), force_(options.force) {}

  // Converts one FILE to `target`, or to standard output when it is empty.
  void Convert(const std::string& input, const std::string& target) {
    if (!target.empty() && SameFile(input, target)) return Fail(target, "is " + input + " itself: refused");
    const std::unique_ptr<ByteSource> source = OpenInput(input);
    if (!source) return Fail(input, "cannot open");
    ConvertedExport done;
    if (!ConvertExportStream(*source, done, input == "-" ? 0 : FileSizeOf(input))) return Fail(input, "cannot read");
    if (done.dataLines == 0) return Fail(input, "no data lines");
    if (done.points == 0) return Fail(input, "no point above 0 Hz with finite values");
    if (!ChoosePhaseOf(input, done)) return;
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

  // Converts each FILE into the directory, refusing a second file of the same output name.
  void ConvertInto(const std::string& directory, const std::string& input) {
    const std::string target = directory + (directory.back() == '/' ? "" : "/") + ConvertedFileName(input);
    if (!written_.insert(target).second)
      return Fail(target, "already written from an earlier file, " + input + " skipped");
    Convert(input, target);
  }

  void Check(const std::string& input) {
    const std::unique_ptr<ByteSource> source = OpenInput(input);
    std::string text;
    if (!source || !ReadAllBytes(*source, text)) {
      std::fprintf(out_, "%s: cannot open\n", input.c_str());
      status_ = kFailedStatus;
      return;
    }
    PrepareExportText(text);
    const CheckReport report = CheckExportText(text);
    std::fprintf(out_, "%s: %s\n", input.c_str(), report.text.c_str());
    if (report.verdict != CheckVerdict::LoadsWhole) status_ = kFailedStatus;
  }

  int Status() {
    if (std::fflush(out_) != 0) status_ = kFailedStatus;
    return status_;
  }

 private:
  // Gives the converted points the phase asked for; false when the file fails.
  bool ChoosePhaseOf(const std::string& input, ConvertedExport& done) {
    switch (ChoosePhase(done, phase_, force_, ConvertedFileName(input).ends_with(".zma"))) {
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

  std::FILE* out_;
  ProgressLine& progress_;
  PhaseChoice phase_;
  bool force_;
  int status_ = 0;
  std::set<std::string> written_;
};

}  // namespace

std::string ConvertedFileName(const std::string& input) {
  const std::string name = SplitPath(input).name;
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  std::string extension = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return stem + (extension == ".zma" ? ".zma" : ".frd");
}

int RunConvert(const ConvertOptions& options, std::FILE* out, std::FILE* err) {
  using Mode = ConvertOptions::Mode;
  // Only -d leaves the terminal to the line; one file is over before a line would help.
  const bool many = options.inputs.size() > 1 || options.progress.value_or(false);
  ProgressLine progress(err, options.inputs.size(), "files",
                        options.mode == Mode::ToDirectory && many && ShowProgress(options.progress, err));
  Converter converter(out, progress, options);
  for (const std::string& input : options.inputs) {
    switch (options.mode) {
      case Mode::ToStandardOutput:
        converter.Convert(input, {});
        break;
      case Mode::ToFile:
        converter.Convert(input, options.output);
        break;
      case Mode::ToDirectory:
        converter.ConvertInto(options.output, input);
        break;
      case Mode::Check:
        converter.Check(input);
        break;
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
