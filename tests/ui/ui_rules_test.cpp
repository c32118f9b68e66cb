// The screens' pure rules: interstitial pacing, the ink caption and the score list update.
#include <gtest/gtest.h>

#include "ui/interstitial_schedule.h"
#include "ui/node_guanQiaUI.h"
#include "ui/node_jieSuan.h"

namespace {

// A level is due when its number, written as text, equals start, or when it lies above start by a
// multiple of the interval. With "5"/"3" that gives 5, 8 and 11. Start "02" never equals the text
// "2", so level 2 is not due, yet level 3 is, as 3 - 2 divides by 1. Interval "0" leaves only the
// start level.
TEST(InterstitialSchedule, StartIsComparedAsTextThenTheIntervalCounts) {
  struct Case {
    const char* start;
    const char* interval;
    int level;
    bool due;
  } cases[] = {
      {"2", "1", 1, false}, {"2", "1", 2, true},  {"2", "1", 3, true},  {"2", "1", 40, true},
      {"5", "3", 4, false}, {"5", "3", 5, true},  {"5", "3", 6, false}, {"5", "3", 7, false},
      {"5", "3", 8, true},  {"5", "3", 9, false}, {"5", "3", 11, true},
      {"5", "0", 5, true},  {"5", "0", 6, false}, {"5", "0", 8, false},
      {"02", "1", 2, false}, {"02", "1", 1, false}, {"02", "1", 3, true}, {"02", "2", 3, false},
      {"5", "-1", 6, true}, {"5", "-1", 4, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(interstitial_schedule::isDue(c.level, {c.start, c.interval}), c.due)
        << c.start << "/" << c.interval << " at " << c.level;
}

TEST(InterstitialSchedule, MalformedScheduleShowsNothing) {
  EXPECT_FALSE(interstitial_schedule::isDue(3, {"2"}));
  EXPECT_FALSE(interstitial_schedule::isDue(3, {}));
  // Level 3 is not the text "2", so the interval has to be read as a number, and "every" must end
  // in no ad.
  EXPECT_FALSE(interstitial_schedule::isDue(3, {"2", "every"}));
  EXPECT_FALSE(interstitial_schedule::isDue(3, {"two", "1"}));
  // The text comparison needs no number at all.
  EXPECT_TRUE(interstitial_schedule::isDue(2, {"2", "every"}));
}

// 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties: one goes down to 12, the
// other up to 38.
TEST(InkCaption, NearestWholePercentTiesToEven) {
  struct Case {
    float ink;
    const char* text;
  } cases[] = {{1.f, "100%"}, {0.5f, "50%"}, {0.125f, "12%"}, {0.375f, "38%"},
               {0.004f, "0%"}, {0.f, "0%"},   {0.99f, "99%"},  {0.333f, "33%"}};
  for (const Case& c : cases) EXPECT_EQ(node_guanQiaUI::inkText(c.ink), c.text) << c.ink;
}

TEST(ResultsScore, ReplacesTheEntryAtTheLevelNumberEvenWhenLower) {
  EXPECT_EQ(node_jieSuan::withScore("3,3,3", 2, 2), "3,2,3");
  EXPECT_EQ(node_jieSuan::withScore("0,0,0", 1, 3), "3,0,0");
  EXPECT_EQ(node_jieSuan::withScore("0,0,0", 3, 1), "0,0,1");
  // No entry for the position: the list stays as it was.
  EXPECT_EQ(node_jieSuan::withScore("0,0,0", 4, 3), "0,0,0");
  // Positions count from 1, so 0 must not reach an entry either.
  EXPECT_EQ(node_jieSuan::withScore("0,0,0", 0, 3), "0,0,0");
  EXPECT_EQ(node_jieSuan::withScore("", 1, 3), "");
}

}  // namespace
