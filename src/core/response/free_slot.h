#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/response/response_slot.h"

namespace tonplot {

// The slot a file dropped or named on the command line goes to: the first empty ZMA slot 4..7
// for a name ending in ".zma" (in any case), else the first empty FRD slot 0..3; -1 when all
// four hold a response.
int FirstEmptySlotFor(const SlotArray& slots, std::string_view fileName);

// The first empty slot of a kind: 0..3 for kKindFrd, 4..7 for kKindZma; -1 when all four hold a response.
int FirstEmptySlotOfKind(const SlotArray& slots, char kind);

// The message naming the files (by their names after the last '/') that found no free slot, one
// or several; empty when there are none.
std::string NoFreeSlotMessage(const std::vector<std::string>& fileNames);

}  // namespace tonplot
