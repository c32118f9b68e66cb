// The events record: kept only while recording is on, and then only the latest entries.
#include "engine/core/events.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override { events::take(); }
  // The test binary records; each case leaves it so.
  void TearDown() override { events::setRecording(true); }
};

TEST_F(EventsTest, NothingIsKeptWhileRecordingIsOff) {
  events::setRecording(false);
  for (int i = 0; i < 100; ++i) events::record("vibrate", {{"ms", i}});
  EXPECT_TRUE(events::take().empty());
  EXPECT_EQ(events::dropped(), 0u);
}

TEST_F(EventsTest, ARecordLeftUnreadKeepsOnlyTheLatestEntries) {
  events::setRecording(true);
  const size_t extra = 10;
  for (size_t i = 0; i < events::kMaxPending + extra; ++i) events::record("vibrate", {{"ms", i}});
  EXPECT_EQ(events::dropped(), extra);
  const auto kept = events::take();
  ASSERT_EQ(kept.size(), events::kMaxPending);
  EXPECT_EQ(kept.front()["ms"], extra) << "the oldest go first";
  EXPECT_EQ(kept.back()["ms"], events::kMaxPending + extra - 1);
  EXPECT_EQ(kept.front()["kind"], "vibrate");
  EXPECT_EQ(events::dropped(), 0u) << "a take starts counting again";
  events::record("host", {{"call", "toast"}});
  EXPECT_EQ(events::take().size(), 1u);
}

}  // namespace
}  // namespace engine
