#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/gfx/detail/DrawBatcher.h"

namespace platform {
namespace {

// An id kept after its item was removed names a slot that another renderer may own now;
// every call with it is refused and the new owner's item stays as it was.
TEST(DrawBatcherIds, StaleIdsAreRefusedAndLeaveTheSlotsNewItemAlone) {
  DrawBatcher batcher;
  const DrawItemId first = batcher.Add();
  batcher.Remove(first);
  const DrawItemId second = batcher.Add();
  ASSERT_EQ(second.index, first.index) << "the freed slot is reused";
  batcher.Item(second).tint = Color(0, 1, 0, 1);

  LogCapture log(false);
  // Debug builds stop at the first; release builds refuse each one with a log line.
  EXPECT_DEBUG_DEATH(batcher.Item(first).tint = Color(1, 0, 0, 1), "API misuse");
  EXPECT_DEBUG_DEATH(batcher.Changed(first, DrawBatcher::CHANGED_COLORS), "API misuse");
  EXPECT_DEBUG_DEATH(batcher.Remove(first), "API misuse");
  EXPECT_DEBUG_DEATH(batcher.Remove(DrawItemId{99, 0}), "API misuse");
#ifdef NDEBUG
  EXPECT_EQ(log.Count("stale or unknown draw item id"), 4u);
#endif
  EXPECT_FALSE(batcher.IsLive(first));
  EXPECT_TRUE(batcher.IsLive(second));
  EXPECT_EQ(batcher.Item(second).tint, Color(0, 1, 0, 1));
  EXPECT_EQ(batcher.LiveItems(), 1u);

  const size_t lines = log.Lines().size();
  batcher.Remove(DrawItemId{});
  EXPECT_EQ(log.Lines().size(), lines) << "a null id (a renderer that never drew) is no error";
}

}  // namespace
}  // namespace platform
