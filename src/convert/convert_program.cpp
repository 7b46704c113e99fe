/*
 * Runs the converter over a list of inputs, writing to standard output, to one file or into a
 * directory, or only checking them. RunConvert feeds each input to a single Converter, which reads
 * the text, extracts its points and writes them out. That object also carries the exit status and
 * the output names already used from one input to the next, so a failure is reported and the
 * remaining inputs still run.
 */
#include "convert/convert_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>

#include "convert/converted_text.h"
#include "convert/export_check.h"
#include "convert/export_reader.h"
#include "files/file_replace.h"

namespace tonplot {

namespace {

constexpr int kFailedStatus = 1;

// Standard input read to its end, as a pipe's writer ends it.
bool ReadStandardInput(std::string& bytes) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n == 0) return true;
    // A signal arrived before any byte was read; nothing is lost by trying again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

// The prepared text of FILE ("-" for standard input); false when it cannot be opened or read.
bool ReadInput(const std::string& input, std::string& text) {
  if (input == "-") {
    if (!ReadStandardInput(text)) return false;
  } else {
    const std::unique_ptr<ByteSource> file = OpenRegularFile(input);
    if (!file || !ReadAllBytes(*file, text)) return false;
  }
  PrepareExportText(text);
  return true;
}

// True when `target` names the very file that `input` reads (the same device and inode,
// through any link or name).
bool SameFile(const std::string& input, const std::string& target) {
  struct stat in {}, out {};
  const int read = input == "-" ? ::fstat(STDIN_FILENO, &in) : ::stat(input.c_str(), &in);
  // A target that does not exist yet fails stat and counts as a different file, so new outputs
  // pass.
  if (read != 0 || ::stat(target.c_str(), &out) != 0) return false;
  return in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

class Converter {
 public:
  Converter(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

  // Converts one FILE to `target`, or to standard output when it is empty.
  void Convert(const std::string& input, const std::string& target) {
    // Tested before anything is read or replaced, so a refused input keeps its contents.
    if (!target.empty() && SameFile(input, target)) return Fail(target, "is " + input + " itself: refused");
    std::string text;
    if (!ReadInput(input, text)) return Fail(input, "cannot open");
    const ExportPoints read = ReadExportPoints(text);
    // The two messages differ: no line held data at all, or data lines were found but none gave a
    // usable point.
    if (read.dataLines == 0) return Fail(input, "no data lines");
    if (read.points.empty()) return Fail(input, "no point above 0 Hz with finite values");
    const std::string converted = ConvertedText(read.points);
    if (target.empty()) {
      // The flush brings out a write error while this input is still at hand, since fwrite may
      // only have filled the buffer.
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
    // The directory must not be empty, because back() needs a last character.
    const std::string target = directory + (directory.back() == '/' ? "" : "/") + ConvertedFileName(input);
    // The name is claimed before the conversion, so it stays taken even if that fails. With
    // a/x.txt and b/x.txt both giving x.frd, the second is skipped.
    if (!written_.insert(target).second) return Fail(target, "already written from an earlier file, " + input + " skipped");
    Convert(input, target);
  }

  // Results, including a failed open, go to out_ rather than err_; anything short of LoadsWhole
  // fails the run.
  void Check(const std::string& input) {
    std::string text;
    if (!ReadInput(input, text)) {
      std::fprintf(out_, "%s: cannot open\n", input.c_str());
      status_ = kFailedStatus;
      return;
    }
    const CheckReport report = CheckExportText(text);
    std::fprintf(out_, "%s: %s\n", input.c_str(), report.text.c_str());
    if (report.verdict != CheckVerdict::LoadsWhole) status_ = kFailedStatus;
  }

  // Check lines may still sit in the buffer, so the last flush can itself turn the status into a
  // failure.
  int Status() {
    if (std::fflush(out_) != 0) status_ = kFailedStatus;
    return status_;
  }

 private:
  // The status is never set back to 0, so one failure marks the whole run.
  void Fail(const std::string& name, const std::string& why) {
    std::fprintf(err_, "%s: %s\n", name.c_str(), why.c_str());
    status_ = kFailedStatus;
  }

  std::FILE* out_;
  std::FILE* err_;
  int status_ = 0;
  std::set<std::string> written_;
};

}  // namespace

// Only the last dot of the last path component counts: d/A.ZMA gives A.zma and x.tar.txt gives
// x.tar.frd. A leading dot starts no extension, so .zma becomes .zma.frd.
std::string ConvertedFileName(const std::string& input) {
  const std::size_t slash = input.rfind('/');
  const std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  std::string extension = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return stem + (extension == ".zma" ? ".zma" : ".frd");
}

int RunConvert(const ConvertOptions& options, std::FILE* out, std::FILE* err) {
  Converter converter(out, err);
  using Mode = ConvertOptions::Mode;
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
  }
  return converter.Status();
}

}  // namespace tonplot
