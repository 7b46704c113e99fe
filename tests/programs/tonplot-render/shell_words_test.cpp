/*
 * Checks SplitShellWords with tables that pair a line with its expected words or its expected
 * error. The first table is also run through the real shell, so its expectations are themselves
 * verified. The other tables hold lines that a shell would expand, split differently or reject,
 * and are compared with the written expectation only.
 */
#include "programs/tonplot-render/shell_words.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tonplot {
namespace {

using Words = std::vector<std::string>;

// The words /bin/sh makes of `line`, NUL-separated, to show the table says what a shell says.
std::string ShellWords(const std::string& line) {
  // Puts the line in single quotes for the outer shell. Each quote inside it closes the string,
  // adds an escaped quote and opens the string again: it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (char c : line) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  // The shell that popen starts only unquotes the line and hands it to an inner sh as $1. There
  // eval parses it as shell words, and set -- replaces the parameters with them. For an empty line
  // set -- clears the parameters, so nothing is printed.
  const std::string command = "sh -c 'eval \"set -- $1\"; for w; do printf \"%s|\" \"$w\"; done' sh " + quoted;
  FILE* pipe = popen(command.c_str(), "r");
  // This text cannot equal a joined list, which is either empty or ends in a bar, so a missing
  // shell fails the test.
  if (!pipe) return "(no shell)";
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  return out;
}

// A bar after every word, rather than between words, keeps empty words visible: no words give an
// empty string, one empty word gives "|", and the words "", "x", "" give "|x||".
std::string Joined(const Words& words) {
  std::string out;
  for (const std::string& w : words) out += w + "|";
  return out;
}

TEST(ShellWords, SplitsAsTheShellDoes) {
  struct Case {
    const char* line;
    Words words;
  } cases[] = {
      {"", {}},
      {" \t ", {}},
      {"-o a.png", {"-o", "a.png"}},
      {"  --view\t20:200   -o x.png  ", {"--view", "20:200", "-o", "x.png"}},
      {"--legend 'f1=two  words'", {"--legend", "f1=two  words"}},
      {"--legend \"f1=two  words\"", {"--legend", "f1=two  words"}},
      {"--legend f1=it\\'s", {"--legend", "f1=it's"}},
      {"--legend f1=two\\ words", {"--legend", "f1=two words"}},
      {"a'b'\"c\"d", {"abcd"}},
      {"'' x \"\"", {"", "x", ""}},
      {"'a\\b' \"a\\b\" a\\\\b", {"a\\b", "a\\b", "a\\b"}},
      {"\"\\\" \\$ \\` \\\\\"", {"\" $ ` \\"}},
      {"'\"' \"'\"", {"\"", "'"}},
      {"--legend \"f1=Вуфер 8 Ω\"", {"--legend", "f1=Вуфер 8 Ω"}},
      {"--color text=#102030", {"--color", "text=#102030"}},
      {"a\\\tb", {"a\tb"}},
      {"-o c1.png # a comment", {"-o", "c1.png"}},
      {"# the whole line", {}},
      {"-o a#b.png", {"-o", "a#b.png"}},
      {"-o '#a.png' \\#b.png \"#c\" #d", {"-o", "#a.png", "#b.png", "#c"}},
      {"-o a.png #'unterminated", {"-o", "a.png"}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto words = SplitShellWords(c.line, error);
    ASSERT_TRUE(words.has_value()) << c.line << ": " << error;
    EXPECT_EQ(*words, c.words) << c.line;
    EXPECT_EQ(ShellWords(c.line), Joined(c.words)) << c.line;
  }
}

// Where a shell would expand, the words keep the characters: no variable, command or file name
// from the environment enters a job.
TEST(ShellWords, ExpandsNothing) {
  // This table is not passed to ShellWords, since a real shell would substitute the variable, run
  // the commands and treat the semicolon as the end of a command.
  struct Case {
    const char* line;
    Words words;
  } cases[] = {
      {"--load f1=$HOME/a.frd", {"--load", "f1=$HOME/a.frd"}},
      {"-o `date`.png", {"-o", "`date`.png"}},
      {"-o *.png ~/x.png", {"-o", "*.png", "~/x.png"}},
      {"-o \"$(id).png\"", {"-o", "$(id).png"}},
      {"-o a.png;b", {"-o", "a.png;b"}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto words = SplitShellWords(c.line, error);
    ASSERT_TRUE(words.has_value()) << c.line << ": " << error;
    EXPECT_EQ(*words, c.words) << c.line;
  }
}

// A shell keeps a carriage return in a word; a batch file written with CR LF (or CR CR LF) line
// ends must not put one into a file name, so outside quotes it separates words.
TEST(ShellWords, CarriageReturnsOutsideQuotesSeparateWords) {
  // Inside quotes the carriage return stays part of the word, as the third case shows. In the last
  // case it also ends a word, so that the # after it begins a comment.
  struct Case {
    const char* line;
    Words words;
  } cases[] = {
      {"-o cr2.png\r\r", {"-o", "cr2.png"}},
      {"-o\ra.png\r", {"-o", "a.png"}},
      {"-o 'a\rb.png'\r", {"-o", "a\rb.png"}},
      {"-o a.png\r# comment\r", {"-o", "a.png"}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto words = SplitShellWords(c.line, error);
    ASSERT_TRUE(words.has_value()) << c.line << ": " << error;
    EXPECT_EQ(*words, c.words) << c.line;
  }
}

// An escaped quote does not close a double-quoted string, so the third case is still open at its
// end. In the last case the second quote closes the first string and the third opens another that
// never ends.
TEST(ShellWords, UnfinishedQuotesAndEscapesAreErrors) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"-o 'a.png", "an unterminated single quote"},
      {"--legend \"f1=x", "an unterminated double quote"},
      {"--legend \"f1=x\\\"", "an unterminated double quote"},
      {"-o a.png\\", "a backslash ends the line"},
      {"'it''s", "an unterminated single quote"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SplitShellWords(c.line, error).has_value()) << c.line;
    EXPECT_EQ(error, c.error) << c.line;
  }
}

}  // namespace
}  // namespace tonplot
