// Allocation failures are made on purpose here, so this program replaces operator new and
// runs on its own.

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

#include <gtest/gtest.h>

#include "core/response/response_loader.h"
#include "core/response/response_reader.h"
#include "support/file_fixtures.h"

namespace {
// Allocations of this many bytes or more fail while it is below the maximum.
std::size_t gFailFromSize = std::numeric_limits<std::size_t>::max();
}  // namespace

void* operator new(std::size_t size) {
  if (size >= gFailFromSize) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace tonplot {
namespace {

TEST(LoadResponse, OutOfMemoryLeavesTheSlotEmpty) {
  struct Case {
    const char* what;
    std::size_t failFrom;
  };
  // The three arrays take 8000 bytes each; the reader's chunk buffer takes over 64 KiB.
  const Case cases[] = {{"the arrays", 8000}, {"the read buffer", 60000}};
  for (const Case& c : cases) {
    SlotModel state;
    ASSERT_EQ(LoadResponse(state, 0, TONPLOT_TEST_DATA "/real/F144OB.frd").status, LoadStatus::Loaded);
    const TColor color = state.Slots[0].MagColor;

    gFailFromSize = c.failFrom;
    const LoadOutcome out = LoadResponse(state, 0, TONPLOT_TEST_DATA "/real/F144OB.frd");
    gFailFromSize = std::numeric_limits<std::size_t>::max();

    EXPECT_EQ(out.status, LoadStatus::OutOfMemory) << c.what;
    EXPECT_EQ(out.message, kMsgOutOfMemory.russian) << c.what;
    const ResponseSlot& slot = state.Slots[0];
    EXPECT_EQ(slot.Loaded, 0) << c.what;
    EXPECT_TRUE(slot.Freqs.empty() && slot.Magnitudes.empty() && slot.Phases.empty()) << c.what;
    EXPECT_EQ(slot.MagColor, color) << c.what;
  }
}

}  // namespace
}  // namespace tonplot
