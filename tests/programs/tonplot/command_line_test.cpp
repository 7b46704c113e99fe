/*
 * Feeds word lists to the command line parser and compares the action, file names and import names
 * it returns. One table covers the accepted and refused forms, and a second test looks at the
 * wording of a refusal. The lists hold no program name, so an empty list means a start without
 * arguments.
 */
#include "programs/tonplot/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tonplot {
namespace {

using Action = CommandLine::Action;

TEST(ParseCommandLine, ReadsOptionsAndFileNames) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    Action action;
    std::vector<std::string> files;
    std::vector<std::string> imports = {};
  };
  // Order matters in these rows: --version before --bogus gives Version, while --bogus before
  // --help is an error. A word taken by --import is not read as an option, even when it is --help.
  const Case cases[] = {
      {"no words", {}, Action::OpenWindow, {}},
      {"files in order", {"b.zma", "a.frd"}, Action::OpenWindow, {"b.zma", "a.frd"}},
      {"a lone dash is a file", {"-"}, Action::OpenWindow, {"-"}},
      {"-- ends the options",
       {"--", "-odd-name.frd", "--help", "--"},
       Action::OpenWindow,
       {"-odd-name.frd", "--help", "--"}},
      {"bytes that are not UTF-8 stay", {"\xff\xfe bad.frd"}, Action::OpenWindow, {"\xff\xfe bad.frd"}},
      {"--help", {"--help"}, Action::Help, {}},
      {"-h after a file", {"a.frd", "-h"}, Action::Help, {"a.frd"}},
      {"--version", {"--version"}, Action::Version, {}},
      {"the first option decides", {"--version", "--bogus"}, Action::Version, {}},
      {"an unknown long option", {"--bogus", "--help"}, Action::UsageError, {}},
      {"a Qt option is ours to refuse", {"-style", "fusion"}, Action::UsageError, {}},
      {"an option glued to its value", {"--help=x"}, Action::UsageError, {}},
      {"--import takes the next word",
       {"a.frd", "--import", "rew.txt", "b.frd", "--import", "--help"},
       Action::OpenWindow,
       {"a.frd", "b.frd"},
       {"rew.txt", "--help"}},
      {"--import without its word", {"a.frd", "--import"}, Action::UsageError, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action);
    // After a usage error the lists are left unchecked, so the parser may return them partly
    // filled.
    if (c.action != Action::UsageError) {
      EXPECT_EQ(line.files, c.files);
      EXPECT_EQ(line.imports, c.imports);
    }
  }
}

TEST(ParseCommandLine, AUsageErrorIsOneLineNamingTheWord) {
  const CommandLine line = ParseCommandLine({"a.frd", "-x"});
  ASSERT_EQ(line.action, Action::UsageError);
  EXPECT_THAT(line.error, ::testing::StartsWith("tonplot: unknown option '-x'"));
  // The first line break must be the last character. An empty text would also pass, as both sides
  // wrap to the same value, but the check above rules it out.
  EXPECT_EQ(line.error.find('\n'), line.error.size() - 1);
}

}  // namespace
}  // namespace tonplot
