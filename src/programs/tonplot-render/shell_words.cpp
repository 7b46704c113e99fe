#include "programs/tonplot-render/shell_words.h"

namespace tonplot {

namespace {

// A carriage return outside quotes separates words too, so a CR LF (or CR CR LF) line end leaves
// no CR in a file name; a name that holds one quotes it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Characters a backslash escapes inside double quotes; before any other it is kept.
bool EscapableInDoubleQuotes(char c) { return c == '$' || c == '`' || c == '"' || c == '\\'; }

class WordSplitter {
 public:
  explicit WordSplitter(std::string_view line) : line_(line) {}

  std::optional<std::vector<std::string>> Run(std::string& error) {
    while (pos_ < line_.size()) {
      const char c = line_[pos_++];
      if (IsBlank(c)) {
        EndWord();
        continue;
      }
      // An unquoted word starting with '#' begins a comment that runs to the end of the line.
      if (c == '#' && !inWord_) break;
      inWord_ = true;
      if (!TakePart(c, error)) return std::nullopt;
    }
    EndWord();
    return std::move(words_);
  }

 private:
  // One unquoted character, or a quoted or escaped part starting with `c`.
  bool TakePart(char c, std::string& error) {
    switch (c) {
      case '\'':
        return SingleQuoted(error);
      case '"':
        return DoubleQuoted(error);
      case '\\':
        if (pos_ == line_.size()) return Fail(error, "a backslash ends the line");
        word_.push_back(line_[pos_++]);
        return true;
      default:
        word_.push_back(c);
        return true;
    }
  }

  bool SingleQuoted(std::string& error) {
    const std::size_t close = line_.find('\'', pos_);
    if (close == std::string_view::npos) return Fail(error, "an unterminated single quote");
    word_.append(line_.substr(pos_, close - pos_));
    pos_ = close + 1;
    return true;
  }

  bool DoubleQuoted(std::string& error) {
    while (pos_ < line_.size()) {
      const char c = line_[pos_++];
      if (c == '"') return true;
      if (c == '\\' && pos_ < line_.size() && EscapableInDoubleQuotes(line_[pos_])) {
        word_.push_back(line_[pos_++]);
        continue;
      }
      word_.push_back(c);
    }
    return Fail(error, "an unterminated double quote");
  }

  void EndWord() {
    if (inWord_) words_.push_back(std::move(word_));
    word_.clear();
    inWord_ = false;
  }

  static bool Fail(std::string& error, const char* message) {
    error = message;
    return false;
  }

  std::string_view line_;
  std::size_t pos_ = 0;
  std::vector<std::string> words_;
  std::string word_;
  bool inWord_ = false;
};

}  // namespace

std::optional<std::vector<std::string>> SplitShellWords(std::string_view line, std::string& error) {
  return WordSplitter(line).Run(error);
}

}  // namespace tonplot
