#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tonplot {

// The language of the file and memory messages. Russian is the program's own; English texts
// also name the file they speak of.
enum class MessageLanguage { Russian, English };

// The language for these locale variables (null or empty when unset), the first set of LC_ALL,
// LC_MESSAGES and LANG deciding: Russian for the C and POSIX locales (any codeset) and for
// Russian ones, English for every other language.
MessageLanguage LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);

// LanguageOfLocale of this process's environment, read at each call.
MessageLanguage LanguageOfEnvironment();

// One message in both languages. In the templates %s stands for the file's name and %d for a
// line number.
struct Message {
  const char* russian;
  const char* english;
};

inline constexpr Message kMsgCannotOpenFile = {"Не удается открыть файл", "Cannot open file “%s”."};
inline constexpr Message kMsgCannotWriteFile = {"Не удается записать файл", "Cannot write file “%s”."};
inline constexpr Message kMsgOutOfMemory = {"Ошибка при выделении памяти", "Not enough memory."};
// The Russian texts of a file with a wrong format are two lines, the second after 37 blanks.
inline constexpr Message kMsgLineError = {
    "Ошибка в %d-й строке\n                                     Файл имеет некорректный формат",
    "Line %d of “%s” is not three numbers: the file has a wrong format. File › Import reads files of other "
    "programs."};
inline constexpr Message kMsgNoPoints = {
    "В файле нет ни одной точки\n                                     Файл имеет некорректный формат",
    "“%s” has no line of three numbers: the file has a wrong format. File › Import reads files of other "
    "programs."};
inline constexpr Message kMsgNoFreeSlot = {"Нет свободного слота для файла %s", "No free slot for the file “%s”."};
// %s: the names, joined by ", " in Russian and quoted in English.
inline constexpr Message kMsgNoFreeSlots = {"Нет свободного слота для файлов: %s", "No free slot for the files %s."};

// The message's text in `language`: %s replaced by `fileName` (quoted by the template) and %d by
// `line`.
std::string MessageText(const Message& message, MessageLanguage language, std::string_view fileName = {}, int line = 0);

// The same in the language of the environment.
std::string MessageText(const Message& message, std::string_view fileName = {}, int line = 0);

// The file names of a list for kMsgNoFreeSlots in `language`: "a, b" or "“a”, “b”".
std::string FileNameList(const std::vector<std::string>& fileNames, MessageLanguage language);

}  // namespace tonplot
