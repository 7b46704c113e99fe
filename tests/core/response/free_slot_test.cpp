/*
 * Checks how a dropped file finds its slot and what is said when none is left. Names ending in
 * .zma, in either case, search slots 4 to 7 and other names search 0 to 3; the lowest empty slot
 * wins, and -1 means the group is full.
 */
#include "core/response/free_slot.h"

#include <gtest/gtest.h>

namespace tonplot {
namespace {

TEST(FirstEmptySlotFor, ZmaNamesGoToTheImpedanceSlotsAndAllOthersToTheFrdSlots) {
  struct Case {
    const char* name;
    std::vector<int> loaded;
    int slot;
  } cases[] = {
      {"a.frd", {}, 0},
      {"a.txt", {0, 1}, 2},
      {"a.zma", {}, 4},
      {"dir/A.ZmA", {4}, 5},
      {".zma", {}, 4},
      {"a.zma.frd", {}, 0},
      {"zma", {}, 0},
      {"a.frd", {0, 1, 2, 3}, -1},
      {"a.zma", {4, 5, 6, 7}, -1},
      {"a.zma", {0, 1, 2, 3, 8}, 4},  // the FRD slots and the result do not matter to a ZMA file
      {"a.frd", {1, 3}, 0},
      {"a.frd", {0, 2}, 1},
  };
  for (const Case& c : cases) {
    SlotArray slots = MakeSlots();
    // Only the Loaded flag is set, as the choice depends on nothing else in the slot. With 0 and 2
    // loaded, an .frd file gets the gap at 1 and not 3.
    for (int i : c.loaded) slots[static_cast<std::size_t>(i)].Loaded = true;
    EXPECT_EQ(FirstEmptySlotFor(slots, c.name), c.slot) << c.name;
  }
}

TEST(NoFreeSlotMessage, NamesTheFilesWithoutTheirFolders) {
  EXPECT_EQ(NoFreeSlotMessage({}), "");
  EXPECT_EQ(NoFreeSlotMessage({"/tmp/x/fifth.frd"}), "Нет свободного слота для файла fifth.frd");
  EXPECT_EQ(NoFreeSlotMessage({"six.frd", "a/seven.txt", "b/c/imp.zma"}),
            "Нет свободного слота для файлов: six.frd, seven.txt, imp.zma");
}

}  // namespace
}  // namespace tonplot
