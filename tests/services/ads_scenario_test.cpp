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

  // The script's answers; each command is expected to succeed.
  test_support::Answers run(const std::string& script) {
    int status = -1;
    test_support::Answers answers(test_support::runBinary("--seed 7 --data-dir " + (root_ / "data").string() +
                                                          " --content-dir " + content_.string() + " --script " +
                                                          std::string(BUZZPAW_TESTS_DIR) + "/scenarios/" + script,
                                                      status));
    EXPECT_EQ(status, 0) << script;
    answers.expectAllOk();
    return answers;
  }
  // What the game asked the ad bridge for, with whether an ad was ready ("ShowRewardedAd:ready").
  static Names bridgeCalls(const json& line) {
    Names out;
    for (auto& e : line.value("events", json::array()))
      if (e["kind"] == "ads" && e.value("bridge", false))
        out.push_back(e["call"].get<std::string>() + (e.contains("ready") ? (e["ready"] ? ":ready" : ":not ready") : ""));
    return out;
  }
  // The SDK's events of one kind ("hidden", "rewardReceived", ...).
  static Names sdkEvents(const json& line, const char* adKind) {
    Names out;
    for (auto& e : line.value("events", json::array()))
      if (e["kind"] == "ads" && e.contains("event") && e.value("adKind", "") == adKind) out.push_back(e["event"]);
    return out;
  }
  static Names designEvents(const json& line) {
    Names out;
    for (auto& e : line.value("events", json::array()))
      if (e["kind"] == "analytics" && e["call"] == "designEvent") out.push_back(e["name"]);
    return out;
  }
  static int adClicks(const json& line, int adType) {
    int n = 0;
    for (auto& e : line.value("events", json::array()))
      if (e["kind"] == "analytics" && e["call"] == "adClick" && e.value("adType", 0) == adType) ++n;
    return n;
  }
  static bool has(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  std::filesystem::path root_, content_;
};

TEST_F(AdsScenario, HudSkipAndBothHintsRunTheirActionWhenTheVideoCloses) {
  auto answers = run("ads_hud_videos.txt");

  // The level hint: shown at once, closed early by the player, still rewarded.
  EXPECT_EQ(answers["hintAdStatus"]["text"], "Showing");
  EXPECT_FALSE(answers["hintDuringVideo"]["self"]) << "no hint while the video plays";
  EXPECT_TRUE(answers["hintAfterVideo"]["self"]);
  const json& hint = answers["hintEvents"];
  EXPECT_EQ(bridgeCalls(hint), Names{"ShowRewardedAd:ready"});
  EXPECT_EQ(sdkEvents(hint, "rewarded"), (Names{"displayed", "revenuePaid", "hidden"})) << "no reward earned";
  EXPECT_TRUE(has(designEvents(hint), "videoAdShow_tiShi:001"));
  EXPECT_TRUE(has(designEvents(hint), "videoAdClosed_tiShi:001"));
  EXPECT_EQ(adClicks(hint, 1), 1);

  // The skip: the level stays while the video shows, and goes on to level 2 when it closes,
  // which is the first level that gets an interstitial; the game waits under it, so level 2
  // comes when that closes too.
  EXPECT_TRUE(answers["levelDuringSkipVideo"]["hierarchy"]);
  EXPECT_FALSE(answers["levelUnderInterstitial"]["hierarchy"]);
  EXPECT_TRUE(answers["levelAfterInterstitial"]["hierarchy"]);
  EXPECT_EQ(answers["levelNumber"]["int"], 2);
  EXPECT_EQ(answers["interstitialUp"]["state"]["showing"]["adKind"], "interstitial");
  const json& skip = answers["skipEvents"];
  EXPECT_EQ(bridgeCalls(skip), (Names{"ShowRewardedAd:ready", "ShowInterstitial:ready"}));
  EXPECT_TRUE(has(designEvents(skip), "ad_xiaYiGuan_level_001"));
  EXPECT_TRUE(has(designEvents(skip), "interstitialAdClosed_002"));
  EXPECT_EQ(adClicks(skip, 1), 1);
  EXPECT_EQ(adClicks(skip, 3), 1);

  // The lamp hint: watched to its end, the reward event comes before the dismissal.
  EXPECT_FALSE(answers["lampDuringVideo"]["self"]);
  EXPECT_TRUE(answers["lampAfterVideo"]["self"]);
  const json& lamp = answers["lampEvents"];
  EXPECT_EQ(bridgeCalls(lamp), Names{"ShowRewardedAd:ready"});
  EXPECT_EQ(sdkEvents(lamp, "rewarded"), (Names{"displayed", "revenuePaid", "rewardReceived", "hidden"}));
  EXPECT_TRUE(has(designEvents(lamp), "ad_level_002"));
  EXPECT_EQ(adClicks(lamp, 1), 1);
}

TEST_F(AdsScenario, ResultsMultiplierAndNextLevelWaitForTheirVideos) {
  auto answers = run("ads_results_videos.txt");
  EXPECT_EQ(answers["coinsWhileResults"]["int"], 0) << "nothing paid while the results show";

  EXPECT_EQ(answers["multiplierTap"]["hit"], "Canvas/node_ui/node_jieSuan/node_shuYing/node_win/btn_kanShiPin");
  EXPECT_EQ(answers["rewardDuringVideo"]["value"], 20) << "no multiplier while the video plays";
  const int coins = answers["rewardAfterVideo"].value("value", 0);
  EXPECT_TRUE(coins == 40 || coins == 60) << coins;
  EXPECT_EQ(answers["rewardText"]["text"], std::to_string(coins));
  const json& multiplier = answers["multiplierEvents"];
  EXPECT_EQ(bridgeCalls(multiplier), Names{"ShowRewardedAd:ready"});
  EXPECT_FALSE(has(sdkEvents(multiplier, "rewarded"), "rewardReceived")) << "closed before the countdown";
  EXPECT_EQ(adClicks(multiplier, 1), 1);

  EXPECT_TRUE(answers["resultsDuringVideo"]["self"]) << "the results stay while the next-level video shows";
  EXPECT_TRUE(answers["hud"]["hierarchy"]);
  EXPECT_FALSE(answers["levelUnderInterstitial"]["hierarchy"]) << "level 2 waits under its interstitial";
  EXPECT_EQ(answers["coinsPaid"]["int"], coins) << "next level pays the multiplied coins";
  EXPECT_EQ(answers["levelNumber"]["int"], 2);
  const json& next = answers["nextLevelEvents"];
  EXPECT_EQ(bridgeCalls(next), (Names{"ShowRewardedAd:ready", "ShowBanner", "ShowInterstitial:ready"}));
  EXPECT_TRUE(has(designEvents(next), "ad_btn_next_level_001"));
  EXPECT_EQ(adClicks(next, 1), 1);
}

TEST_F(AdsScenario, InterstitialOnLevelTwoNoneInsideTheCooldownThenAgain) {
  auto answers = run("ads_interstitial_schedule.txt");
  EXPECT_FALSE(answers["levelUnderInterstitial"]["hierarchy"]) << "the game waits under the interstitial";
  EXPECT_TRUE(answers["levelAfterInterstitial"]["hierarchy"]);
  json& shown = answers["interstitialUp"]["state"]["showing"];
  EXPECT_EQ(shown["adKind"], "interstitial");
  const json& first = answers["firstEvents"];
  EXPECT_EQ(bridgeCalls(first), (Names{"ShowBanner", "ShowInterstitial:ready"}));
  EXPECT_TRUE(has(designEvents(first), "interstitialAdShow_002"));
  EXPECT_TRUE(has(designEvents(first), "interstitialAdClosed_002"));
  EXPECT_EQ(adClicks(first, 3), 1);

  const std::string unit = shown.value("adUnitId", "");
  EXPECT_EQ(answers["afterFirst"]["state"]["kinds"]["interstitial"]["units"][unit]["phase"], "ready");
  EXPECT_EQ(answers["restartTap"]["hit"], "Canvas/node_ui/node_guanQiaUI/btn_shuaXin");
  const json& cooldown = answers["cooldownEvents"];
  EXPECT_TRUE(bridgeCalls(cooldown).empty()) << "loaded, but inside the cooldown";
  EXPECT_FALSE(has(designEvents(cooldown), "interstitialAdShow_002"));

  EXPECT_EQ(answers["secondUp"]["state"]["showing"]["adKind"], "interstitial");
  EXPECT_TRUE(answers["secondGone"]["state"]["showing"].is_null()) << "dismissed by its timer";
  const json& second = answers["secondEvents"];
  EXPECT_EQ(bridgeCalls(second), Names{"ShowInterstitial:ready"});
  EXPECT_EQ(sdkEvents(second, "interstitial"), (Names{"displayed", "revenuePaid", "hidden", "loaded"}));
  EXPECT_TRUE(has(designEvents(second), "interstitialAdClosed_002"));
  EXPECT_EQ(adClicks(second, 3), 1);
}

TEST_F(AdsScenario, TheGameStandsStillUnderAFullScreenAdAndWithoutFocus) {
  auto answers = run("ads_game_stands_still.txt");

  // The hint video on screen takes the stroke drawn over it.
  EXPECT_TRUE(answers["adUpForHint"]["hierarchy"]);
  EXPECT_EQ(answers["inkUnderAd"]["value"], answers["inkBefore"]["value"]) << "no ink spent under the ad";
  EXPECT_TRUE(answers["strokesUnderAd"]["tree"]["children"].empty()) << "no stroke under the ad";

  // The skip video after the stroke: no countdown, no win, no restart behind it.
  EXPECT_TRUE(answers["drawnAfterAd"]["value"]) << "the stroke was drawn once the ad had gone";
  EXPECT_NE(answers["inkText"]["text"], "100%");
  EXPECT_TRUE(answers["underSkipVideo"]["paused"]);
  EXPECT_EQ(answers["countdownUnderVideo"]["value"], 1) << "the countdown stands still";
  EXPECT_FALSE(answers["resultsUnderVideo"]["hierarchy"]) << "no win behind the video";
  EXPECT_EQ(answers["restartUnderVideo"]["hit"], "AdTestScreen");

  // Its action enters level 2 once, under level 2's interstitial, with that level's full ink.
  EXPECT_EQ(answers["interstitialUp"]["state"]["showing"]["adKind"], "interstitial");
  EXPECT_TRUE(answers["levelTwo"]["hierarchy"]);
  EXPECT_EQ(answers["levelTwoInk"]["text"], "100%");
  EXPECT_FALSE(answers["resultsUnderInterstitial"]["hierarchy"]);
  EXPECT_EQ(answers["levelNumber"]["int"], 2) << "one level skipped";

  // Without focus the countdown waits; it runs out once the window has it back.
  EXPECT_TRUE(answers["withoutFocus"]["paused"]);
  EXPECT_EQ(answers["countdownWithoutFocus"]["value"], 1);
  EXPECT_FALSE(answers["resultsWithoutFocus"]["hierarchy"]);
  EXPECT_FALSE(answers["focusBack"]["paused"]);
  EXPECT_TRUE(answers["wonAfterPause"]["hierarchy"]) << "won after the pause";
}

TEST_F(AdsScenario, NoFrameOfTheOldLevelAfterAnAdCloses) {
  auto answers = run("ads_no_stale_frame.txt");
  for (const char* path : {"video", "restart"}) {
    SCOPED_TRACE(path);
    const std::string p = path;
    EXPECT_TRUE(answers[p + "Up"]["self"]) << "the ad's screen was up";
    // The frame that takes the dismissal is still paused: the screen covers it.
    EXPECT_TRUE(answers[p + "PausedClosing"]["paused"]);
    EXPECT_TRUE(answers[p + "CoverClosing"]["exists"]) << "the frozen old level would show in this frame";
    // The next frame runs the game and shows the next level as it should look.
    EXPECT_FALSE(answers[p + "PausedAfter"]["paused"]);
    EXPECT_FALSE(answers[p + "CoverAfter"]["exists"]);
    EXPECT_EQ(answers[p + "TitleAfter"]["text"], "Level 3");
    EXPECT_EQ(answers[p + "CountdownAfter"]["text"], "6") << "the level's own seconds, not the template's";
    EXPECT_EQ(answers[p + "HintAfter"]["value"], "#FFFFFFFF") << "the hint is offered on the new level";
  }
  EXPECT_TRUE(answers["videoLevelAfter"]["self"]);
  EXPECT_EQ(answers["videoNumber"]["int"], 3);
}

}  // namespace
