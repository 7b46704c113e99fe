#include "core/response/free_slot.h"

#include "core/response/messages.h"
#include "core/response/response_loader.h"

namespace tonplot {

namespace {

bool EndsWithZma(std::string_view name) {
  constexpr std::string_view kSuffix = ".zma";
  if (name.size() < kSuffix.size()) return false;
  const std::string_view tail = name.substr(name.size() - kSuffix.size());
  for (std::size_t i = 0; i < kSuffix.size(); ++i) {
    const char c = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
    if (c != kSuffix[i]) return false;
  }
  return true;
}

}  // namespace

int FirstEmptySlotFor(const SlotArray& slots, std::string_view fileName) {
  return FirstEmptySlotOfKind(slots, EndsWithZma(fileName) ? kKindZma : kKindFrd);
}

int FirstEmptySlotOfKind(const SlotArray& slots, char kind) {
  const int first = kind == kKindZma ? 4 : 0;
  for (int i = first; i < first + 4; ++i)
    if (!slots[static_cast<std::size_t>(i)].Loaded) return i;
  return -1;
}

std::string NoFreeSlotMessage(const std::vector<std::string>& fileNames) {
  if (fileNames.empty()) return std::string();
  const MessageLanguage language = LanguageOfEnvironment();
  if (fileNames.size() == 1) return MessageText(kMsgNoFreeSlot, language, FileNameOf(fileNames.front()));
  std::vector<std::string> names;
  names.reserve(fileNames.size());
  for (const std::string& name : fileNames) names.push_back(FileNameOf(name));
  return MessageText(kMsgNoFreeSlots, language, FileNameList(names, language));
}

}  // namespace tonplot
