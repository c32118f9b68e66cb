// The game's ad paths on a device, through the real binary and its runner with the test-mode ad
// SDK: the HUD's three rewarded videos, the results screen's multiplier and next level after a
// video, the interstitial schedule with its cooldown, and the game standing still under an ad. Played on the fixture levels of the
// screen tests (1 s countdowns), apart from the real levels' contents.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_binary.h"

#include "tests/ui/ui_fixture.h"

namespace {

using nlohmann::json;
using Names = std::vector<std::string>;

class AdsScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("buzzpaw-ads-scenario-" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    content_ = ui_test::layeredContent(root_ / "content");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Every answer line of the script; each command is expected to succeed.
  std::vector<json> run(const std::string& script) {
    int status = -1;
    std::vector<json> lines = test_support::runBinary("--seed 7 --data-dir " + (root_ / "data").string() +
                                                          " --content-dir " + content_.string() + " --script " +
                                                          std::string(BUZZPAW_TESTS_DIR) + "/scenarios/" + script,
                                                      status);
    EXPECT_EQ(status, 0) << script;
    for (auto& line : lines) EXPECT_TRUE(line["ok"]) << line.dump();
    return lines;
  }
  // What the game asked the ad bridge for, with whether an ad was ready ("ShowRewardedAd:ready").
  static Names bridgeCalls(const json& line) {
    Names out;
    for (auto& e : line["events"])
      if (e["kind"] == "ads" && e.value("bridge", false))
        out.push_back(e["call"].get<std::string>() + (e.contains("ready") ? (e["ready"] ? ":ready" : ":not ready") : ""));
    return out;
  }
  // The SDK's events of one kind ("hidden", "rewardReceived", ...).
  static Names sdkEvents(const json& line, const char* adKind) {
    Names out;
    for (auto& e : line["events"])
      if (e["kind"] == "ads" && e.contains("event") && e.value("adKind", "") == adKind) out.push_back(e["event"]);
    return out;
  }
  static Names designEvents(const json& line) {
    Names out;
    for (auto& e : line["events"])
      if (e["kind"] == "analytics" && e["call"] == "designEvent") out.push_back(e["name"]);
    return out;
  }
  static int adClicks(const json& line, int adType) {
    int n = 0;
    for (auto& e : line["events"])
      if (e["kind"] == "analytics" && e["call"] == "adClick" && e.value("adType", 0) == adType) ++n;
    return n;
  }
  static bool has(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  std::filesystem::path root_, content_;
};

TEST_F(AdsScenario, HudSkipAndBothHintsRunTheirActionWhenTheVideoCloses) {
  auto lines = run("ads_hud_videos.txt");
  ASSERT_EQ(lines.size(), 33u);

  // The level hint: shown at once, closed early by the player, still rewarded.
  EXPECT_EQ(lines[7]["text"], "Showing");
  EXPECT_FALSE(lines[9]["self"]) << "no hint while the video plays";
  EXPECT_TRUE(lines[12]["self"]);
  EXPECT_EQ(bridgeCalls(lines[13]), Names{"ShowRewardedAd:ready"});
  EXPECT_EQ(sdkEvents(lines[13], "rewarded"), (Names{"displayed", "revenuePaid", "hidden"})) << "no reward earned";
  EXPECT_TRUE(has(designEvents(lines[13]), "videoAdShow_tiShi:001"));
  EXPECT_TRUE(has(designEvents(lines[13]), "videoAdClosed_tiShi:001"));
  EXPECT_EQ(adClicks(lines[13], 1), 1);

  // The skip: the level stays while the video shows, and goes on to level 2 when it closes,
  // which is the first level that gets an interstitial; the game waits under it, so level 2
  // comes when that closes too.
  EXPECT_TRUE(lines[17]["hierarchy"]);
  EXPECT_FALSE(lines[20]["hierarchy"]);
  EXPECT_TRUE(lines[32]["hierarchy"]);
  EXPECT_EQ(lines[21]["int"], 2);
  EXPECT_EQ(lines[22]["state"]["showing"]["adKind"], "interstitial");
  EXPECT_EQ(bridgeCalls(lines[25]), (Names{"ShowRewardedAd:ready", "ShowInterstitial:ready"}));
  EXPECT_TRUE(has(designEvents(lines[25]), "ad_xiaYiGuan_level_001"));
  EXPECT_TRUE(has(designEvents(lines[25]), "interstitialAdClosed_002"));
  EXPECT_EQ(adClicks(lines[25], 1), 1);
  EXPECT_EQ(adClicks(lines[25], 3), 1);

  // The lamp hint: watched to its end, the reward event comes before the dismissal.
  EXPECT_FALSE(lines[28]["self"]);
  EXPECT_TRUE(lines[30]["self"]);
  EXPECT_EQ(bridgeCalls(lines[31]), Names{"ShowRewardedAd:ready"});
  EXPECT_EQ(sdkEvents(lines[31], "rewarded"), (Names{"displayed", "revenuePaid", "rewardReceived", "hidden"}));
  EXPECT_TRUE(has(designEvents(lines[31]), "ad_level_002"));
  EXPECT_EQ(adClicks(lines[31], 1), 1);
}

TEST_F(AdsScenario, ResultsMultiplierAndNextLevelWaitForTheirVideos) {
  auto lines = run("ads_results_videos.txt");
  ASSERT_EQ(lines.size(), 36u);
  EXPECT_EQ(lines[16]["int"], 0) << "nothing paid while the results show";

  EXPECT_EQ(lines[18]["hit"], "Canvas/node_ui/node_jieSuan/node_shuYing/node_win/btn_kanShiPin");
  EXPECT_EQ(lines[20]["value"], 20) << "no multiplier while the video plays";
  const int coins = lines[23]["value"];
  EXPECT_TRUE(coins == 40 || coins == 60) << coins;
  EXPECT_EQ(lines[24]["text"], std::to_string(coins));
  EXPECT_EQ(bridgeCalls(lines[25]), Names{"ShowRewardedAd:ready"});
  EXPECT_FALSE(has(sdkEvents(lines[25], "rewarded"), "rewardReceived")) << "closed before the countdown";
  EXPECT_EQ(adClicks(lines[25], 1), 1);

  EXPECT_TRUE(lines[28]["self"]) << "the results stay while the next-level video shows";
  EXPECT_TRUE(lines[31]["hierarchy"]);
  EXPECT_FALSE(lines[32]["hierarchy"]) << "level 2 waits under its interstitial";
  EXPECT_EQ(lines[33]["int"], coins) << "next level pays the multiplied coins";
  EXPECT_EQ(lines[34]["int"], 2);
  EXPECT_EQ(bridgeCalls(lines[35]), (Names{"ShowRewardedAd:ready", "ShowBanner", "ShowInterstitial:ready"}));
  EXPECT_TRUE(has(designEvents(lines[35]), "ad_btn_next_level_001"));
  EXPECT_EQ(adClicks(lines[35], 1), 1);
}

TEST_F(AdsScenario, InterstitialOnLevelTwoNoneInsideTheCooldownThenAgain) {
  auto lines = run("ads_interstitial_schedule.txt");
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_FALSE(lines[8]["hierarchy"]) << "the game waits under the interstitial";
  EXPECT_TRUE(lines[24]["hierarchy"]);
  EXPECT_EQ(lines[9]["state"]["showing"]["adKind"], "interstitial");
  EXPECT_EQ(bridgeCalls(lines[12]), (Names{"ShowBanner", "ShowInterstitial:ready"}));
  EXPECT_TRUE(has(designEvents(lines[12]), "interstitialAdShow_002"));
  EXPECT_TRUE(has(designEvents(lines[12]), "interstitialAdClosed_002"));
  EXPECT_EQ(adClicks(lines[12], 3), 1);

  const std::string unit = lines[9]["state"]["showing"]["adUnitId"];
  EXPECT_EQ(lines[13]["state"]["kinds"]["interstitial"]["units"][unit]["phase"], "ready");
  EXPECT_EQ(lines[14]["hit"], "Canvas/node_ui/node_guanQiaUI/btn_shuaXin");
  EXPECT_TRUE(bridgeCalls(lines[16]).empty()) << "loaded, but inside the cooldown";
  EXPECT_FALSE(has(designEvents(lines[16]), "interstitialAdShow_002"));

  EXPECT_EQ(lines[20]["state"]["showing"]["adKind"], "interstitial");
  EXPECT_TRUE(lines[22]["state"]["showing"].is_null()) << "dismissed by its timer";
  EXPECT_EQ(bridgeCalls(lines[23]), Names{"ShowInterstitial:ready"});
  EXPECT_EQ(sdkEvents(lines[23], "interstitial"), (Names{"displayed", "revenuePaid", "hidden", "loaded"}));
  EXPECT_TRUE(has(designEvents(lines[23]), "interstitialAdClosed_002"));
  EXPECT_EQ(adClicks(lines[23], 3), 1);
}

TEST_F(AdsScenario, TheGameStandsStillUnderAFullScreenAdAndWithoutFocus) {
  auto lines = run("ads_game_stands_still.txt");
  ASSERT_EQ(lines.size(), 73u);

  // The hint video on screen takes the stroke drawn over it.
  EXPECT_TRUE(lines[7]["hierarchy"]);
  EXPECT_EQ(lines[21]["value"], lines[8]["value"]) << "no ink spent under the ad";
  EXPECT_TRUE(lines[22]["tree"]["children"].empty()) << "no stroke under the ad";

  // The skip video after the stroke: no countdown, no win, no restart behind it.
  EXPECT_TRUE(lines[37]["value"]) << "the stroke was drawn once the ad had gone";
  EXPECT_NE(lines[38]["text"], "100%");
  EXPECT_TRUE(lines[40]["paused"]);
  EXPECT_EQ(lines[41]["value"], 1) << "the countdown stands still";
  EXPECT_FALSE(lines[42]["hierarchy"]) << "no win behind the video";
  EXPECT_EQ(lines[43]["hit"], "AdTestScreen");

  // Its action enters level 2 once, under level 2's interstitial, with that level's full ink.
  EXPECT_EQ(lines[46]["state"]["showing"]["adKind"], "interstitial");
  EXPECT_TRUE(lines[49]["hierarchy"]);
  EXPECT_EQ(lines[50]["text"], "100%");
  EXPECT_FALSE(lines[52]["hierarchy"]);
  EXPECT_EQ(lines[53]["int"], 2) << "one level skipped";

  // Without focus the countdown waits; it runs out once the window has it back.
  EXPECT_TRUE(lines[67]["paused"]);
  EXPECT_EQ(lines[68]["value"], 1);
  EXPECT_FALSE(lines[69]["hierarchy"]);
  EXPECT_FALSE(lines[71]["paused"]);
  EXPECT_TRUE(lines[72]["hierarchy"]) << "won after the pause";
}

}  // namespace
