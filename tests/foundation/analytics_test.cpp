// The analytics reports: a named event to both services, the ad-click record, the level tag, the
// stand-ins' log file, and silence on the development host.
#include <fstream>

#include "engine/analytics/analytics.h"
#include "foundation/game_analytics.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

using nlohmann::json;

// Sends reports through GameAnalytics or directly through the engine's services and compares what
// was recorded. Most tests look at the events taken from the fixture, and some also read the log
// file back from the data folder, so both outputs are covered. Sizes are asserted before indexing,
// because later checks rely on the position of a record.
class AnalyticsTest : public FoundationTest {
 protected:
  // Reads the whole file afresh on each call, one JSON value per line. A missing file gives an
  // empty list, while a malformed line throws and fails the test.
  std::vector<json> fileLines() {
    std::vector<json> out;
    std::ifstream in(dataDir_ / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
  }
};

TEST_F(AnalyticsTest, EventGoesToBothServicesInOrder) {
  GameAnalytics::event("guanQia_enter_007");
  auto recorded = takeEvents("analytics");
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0]["service"], "design");
  EXPECT_EQ(recorded[0]["call"], "designEvent");
  EXPECT_EQ(recorded[0]["name"], "guanQia_enter_007");
  EXPECT_EQ(recorded[1]["service"], "custom");
  EXPECT_EQ(recorded[1]["call"], "customEvent");
  EXPECT_EQ(recorded[1]["attributes"], json({{"K1", "V1"}}));
  auto lines = fileLines();
  ASSERT_EQ(lines.size(), 2u);
  // The name in the second service's report is checked here, through the file.
  EXPECT_EQ(lines[1]["name"], "guanQia_enter_007");
}

TEST_F(AnalyticsTest, AdClickRecordCarriesPlacementUnitAndMediation) {
  engine::AdInfo info;
  info.placement = "skip_level";
  info.adUnitId = "unit-42";
  GameAnalytics::adClick(info, 1);
  auto recorded = takeEvents("analytics");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0]["call"], "adClick");
  // The placement is reported as the ad platform, and the ad unit as the ad id.
  EXPECT_EQ(recorded[0]["adPlatform"], "skip_level");
  EXPECT_EQ(recorded[0]["adType"], 1);
  EXPECT_EQ(recorded[0]["adId"], "unit-42");
  EXPECT_EQ(recorded[0]["mediationPlatform"], Common::mediationShortName());
}

TEST_F(AnalyticsTest, NothingIsSentOnTheDevelopmentHost) {
  engine::platform::setEditor(true);
  GameAnalytics::event("home_show");
  GameAnalytics::adClick({}, 3);
  EXPECT_TRUE(takeEvents("analytics").empty());
  // The file is checked too, so a report that skipped the event list but was still written would
  // be caught.
  EXPECT_TRUE(fileLines().empty());
}

TEST_F(AnalyticsTest, StartedCallbackArrivesOnALaterFrame) {
  auto& design = engine::Analytics::instance().design();
  int calls = 0;
  design.initialize([&] { ++calls; });
  // The callback must not run inside initialize itself; it takes a frame to arrive.
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(design.started());
  design.errorEvent(engine::ErrorSeverity::Warning, "ink ran out");
  auto recorded = takeEvents("analytics");
  ASSERT_EQ(recorded.size(), 2u);
  // The error is the second record, as one was already there before it.
  EXPECT_EQ(recorded[1]["severity"], "warning");
  EXPECT_EQ(recorded[1]["message"], "ink ran out");
  auto& custom = engine::Analytics::instance().custom();
  custom.start("app", "user");
  std::string id = custom.visitorId();
  EXPECT_EQ(id.size(), 32u);
  custom.start("app", "user");
  // Compared with a copy taken before the second start, so an id made anew on every start would
  // fail.
  EXPECT_EQ(custom.visitorId(), id) << "stable for one installation";
}

TEST(LevelTag, PadsToThreeDigits) {
  // Three digits are a minimum, not a limit: 7 is padded to 007, while 1234 keeps all its digits.
  struct Case {
    int level;
    const char* tag;
  } cases[] = {{7, "007"}, {42, "042"}, {123, "123"}, {1234, "1234"}, {0, "000"}};
  for (const Case& c : cases) EXPECT_EQ(GameAnalytics::levelTag(c.level), c.tag);
}

}  // namespace
