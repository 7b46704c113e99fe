/*
 * Turns a message template into text for the user, in Russian or English. The shorter MessageText
 * overload takes the language from the environment on each call, then hands over to the longer
 * one, which fills in the placeholders.
 */
#include "core/response/messages.h"

#include <cstdlib>

namespace tonplot {

namespace {

const char* FirstSet(const char* a, const char* b, const char* c) {
  for (const char* value : {a, b, c})
    if (value && *value) return value;
  // Never null, so the caller can build a string_view from it.
  return "";
}

// The language part of a locale name: "ru" of "ru_RU.UTF-8", "C" of "C.UTF-8".
std::string_view LanguagePart(std::string_view name) { return name.substr(0, name.find_first_of("_.@")); }

}  // namespace

MessageLanguage LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  const std::string_view language = LanguagePart(FirstSet(lcAll, lcMessages, lang));
  // With LC_ALL empty and LANG "de_DE.UTF-8" the language is "de", hence English; with nothing set
  // it is empty, hence Russian.
  if (language.empty() || language == "C" || language == "POSIX" || language == "ru") return MessageLanguage::Russian;
  return MessageLanguage::English;
}

MessageLanguage LanguageOfEnvironment() {
  return LanguageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string MessageText(const Message& message, MessageLanguage language, std::string_view fileName, int line) {
  const std::string_view text = language == MessageLanguage::English ? message.english : message.russian;
  std::string result;
  result.reserve(text.size() + fileName.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '%' before any other character, or at the very end, is copied as it stands.
    if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == 'd')) {
      // The inserted name is not scanned again, so a "%d" inside it survives.
      if (text[i + 1] == 's') result += fileName;
      else result += std::to_string(line);
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

std::string MessageText(const Message& message, std::string_view fileName, int line) {
  return MessageText(message, LanguageOfEnvironment(), fileName, line);
}

std::string FileNameList(const std::vector<std::string>& fileNames, MessageLanguage language) {
  std::string list;
  for (const std::string& name : fileNames) {
    // Tests the text, not the position: leading empty names in Russian add no comma.
    if (!list.empty()) list += ", ";
    list += language == MessageLanguage::English ? "“" + name + "”" : name;
  }
  return list;
}

}  // namespace tonplot
