/*
 * Picks the slot for a new response by kind, and words the message for files that found none. The
 * file name only decides the kind; the search itself is shared.
 */
#include "core/response/free_slot.h"

#include "core/files/path_split.h"
#include "core/response/messages.h"
#include "core/response/response_loader.h"

namespace tonplot {

int FirstEmptySlotFor(const SlotArray& slots, std::string_view fileName) {
  return FirstEmptySlotOfKind(slots, EndsWithNoCase(fileName, ".zma") ? kKindZma : kKindFrd);
}

int FirstEmptySlotOfKind(const SlotArray& slots, char kind) {
  // A kind other than kKindZma searches slots 0 to 3.
  const int first = kind == kKindZma ? 4 : 0;
  for (int i = first; i < first + 4; ++i)
    if (!slots[static_cast<std::size_t>(i)].Loaded) return i;
  return -1;
}

std::string NoFreeSlotMessage(const std::vector<std::string>& fileNames) {
  // Returns before front() is called, which needs at least one name.
  if (fileNames.empty()) return std::string();
  const MessageLanguage language = LanguageOfEnvironment();
  if (fileNames.size() == 1) return MessageText(kMsgNoFreeSlot, language, FileNameOf(fileNames.front()));
  std::vector<std::string> names;
  names.reserve(fileNames.size());
  for (const std::string& name : fileNames) names.push_back(FileNameOf(name));
  return MessageText(kMsgNoFreeSlots, language, FileNameList(names, language));
}

}  // namespace tonplot
