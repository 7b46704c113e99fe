/*
 * Checks that the loader's messages and the refusal for lack of a slot follow the locale variables
 * of the process. Each row sets the three variables, asks for three messages and puts the
 * variables back, so the rows do not affect one another. LC_ALL outranks LC_MESSAGES, which
 * outranks LANG, and the language has to be worked out afresh for each message, as rows switch it
 * within one run.
 */
#include "core/response/messages.h"

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "core/response/free_slot.h"
#include "core/response/response_loader.h"
#include "support/file_fixtures.h"

namespace tonplot {
namespace {

// Sets or removes one environment variable for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    if (const char* old = std::getenv(name)) old_ = old;
    // No value means the variable is removed, which is a different case from an empty value.
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  // A copy would restore the variable a second time, possibly over a newer setting.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the test passes literals.
  const char* name_;
  std::optional<std::string> old_;
};

// What a load says about a missing file and a file with a bad third line, and the refusal of
// files without a free slot, under each setting of the locale variables.
TEST(MessagesByLocale, RussianUnderCAndRussianEnglishNamingTheFileOtherwise) {
  const std::string russianLine = "Ошибка в 2-й строке\n" + std::string(37, ' ') + "Файл имеет некорректный формат";
  const std::string englishLine =
      "Line 2 of “export.txt” is not three numbers: the file has a wrong format. File › Import reads files of other "
      "programs.";
  struct Case {
    std::optional<std::string> lcAll, lcMessages, lang;
    bool english;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, false},
      {std::nullopt, std::nullopt, "C", false},
      {std::nullopt, std::nullopt, "C.UTF-8", false},
      {std::nullopt, std::nullopt, "POSIX", false},
      {std::nullopt, std::nullopt, "ru_RU.UTF-8", false},
      {std::nullopt, std::nullopt, "en_US.UTF-8", true},
      {std::nullopt, std::nullopt, "de_DE.UTF-8", true},
      {std::nullopt, "en_GB.UTF-8", "ru_RU.UTF-8", true},  // LC_MESSAGES before LANG
      {std::nullopt, "C", "en_US.UTF-8", false},
      {"ru_RU.UTF-8", "en_GB.UTF-8", "en_GB.UTF-8", false},  // LC_ALL before both
      {"en_US", "C", "C", true},
      {"", "", "en_US.UTF-8", true},  // empty counts as unset
  };
  testing::TempDir dir;
  const std::string bad = dir.File("export.txt");
  // The bad line is the third in the file but is reported as 2, because the header is not counted.
  testing::WriteBytes(bad, "Freq dB Phase\n100 1 0\n200 1,5 0 7\n");
  for (const Case& c : cases) {
    // Declared inside the loop, so the old values return at the end of each pass.
    const ScopedVariable all("LC_ALL", c.lcAll), messages("LC_MESSAGES", c.lcMessages), lang("LANG", c.lang);
    const std::string where = c.lcAll.value_or("-") + " " + c.lcMessages.value_or("-") + " " + c.lang.value_or("-");
    SlotModel model;
    EXPECT_EQ(LoadResponse(model, 0, dir.File("woofer.frd")).message,
              c.english ? "Cannot open file “woofer.frd”." : "Не удается открыть файл")
        << where;
    EXPECT_EQ(LoadResponse(model, 1, bad).message, c.english ? englishLine : russianLine) << where;
    EXPECT_EQ(NoFreeSlotMessage({"a/one.frd", "two.frd"}), c.english
                                                               ? "No free slot for the files “one.frd”, “two.frd”."
                                                               : "Нет свободного слота для файлов: one.frd, two.frd")
        << where;
  }
}

}  // namespace
}  // namespace tonplot
