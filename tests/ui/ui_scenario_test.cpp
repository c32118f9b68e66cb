// The screens through the real binary and its runner, on the fixture levels: the development
// host's results path with the coin multiplier, quick and mid-spin leaving taps on the results
// screen, a lost attempt on the first real level, a device's ad requests that find no ad, and the
// HUD's restart and hint buttons pressed as a hurried player does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_binary.h"

#include "tests/ui/ui_fixture.h"
#include "ui/node_guanQiaUI.h"

namespace {

using nlohmann::json;

class UiScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("buzzpaw-ui-scenario-" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    content_ = ui_test::layeredContent(root_ / "content");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // On the fixture levels, or with realLevels on the game's own content.
  test_support::Answers run(const std::string& script, const std::string& options, bool realLevels = false) {
    const std::string content = realLevels ? "" : " --content-dir " + content_.string();
    const std::string arguments = "--seed 7 " + options + " --data-dir " + (root_ / "data").string() + content +
                                  " --script " + std::string(BUZZPAW_TESTS_DIR) + "/scenarios/" + script;
    return test_support::Answers(test_support::runBinary(arguments, status_));
  }
  static std::vector<std::string> eventsOf(const json& line, const char* kind, const char* key) {
    std::vector<std::string> out;
    for (auto& e : line.value("events", json::array()))
      if (e["kind"] == kind && e.contains(key)) out.push_back(e[key]);
    return out;
  }

  std::filesystem::path root_, content_;
  int status_ = -1;
};

TEST_F(UiScenario, DevelopmentHostWinMultiplierAndHomePayTheProduct) {
  auto answers = run("ui_editor_results.txt", "--editor");
  EXPECT_EQ(status_, 0);
  answers.expectAllOk();
  EXPECT_TRUE(answers["skippedLevel"]["hierarchy"]) << "skipped to the second level without a video, not past it";
  EXPECT_EQ(answers["coinsWhileResults"]["int"], 0) << "nothing paid while the results show";
  EXPECT_EQ(answers["multiplierTap"]["hit"], "Canvas/node_ui/node_jieSuan/node_shuYing/node_win/btn_kanShiPin");
  EXPECT_FALSE(answers["multiplierAgain"]["self"]) << "the multiplier is offered once";
  const int coins = answers["reward"].value("value", 0);
  EXPECT_TRUE(coins == 40 || coins == 60) << coins;
  // The total changes as the coins land in it, not before, not when the screen is left.
  EXPECT_EQ(answers["totalAtOpen"]["text"], "0");
  EXPECT_EQ(answers["totalBeforeLanding"]["text"], "0") << "no coin has reached it yet";
  const int midway = std::stoi(answers["totalWhileLanding"].value("text", "-1"));
  EXPECT_TRUE(midway > 0 && midway < 20) << "counting up as they land: " << midway;
  EXPECT_EQ(answers["totalLanded"]["text"], "20") << "all 20 earned coins have landed";
  EXPECT_EQ(answers["totalBeforeExtra"]["text"], "20") << "the extra coins are still to come";
  EXPECT_EQ(answers["totalMultiplied"]["text"], std::to_string(coins)) << "the extra coins landed";
  EXPECT_EQ(answers["coinsAtHome"]["int"], coins) << "home pays the multiplied coins";
  EXPECT_EQ(answers["scores"].value("text", "").substr(0, 4), "0,3,") << "three stars for the second level";
  EXPECT_TRUE(answers["home"]["hierarchy"]);
  EXPECT_TRUE(eventsOf(answers["events"], "ads", "call").empty()) << "no ad is asked for on the development host";
}

// Lines of a `log` answer that contain `part`.
std::vector<std::string> logLinesWith(const json& line, const std::string& part) {
  std::vector<std::string> out;
  for (auto& text : line.value("lines", json::array()))
    if (text.get<std::string>().find(part) != std::string::npos) out.push_back(text);
  return out;
}

TEST_F(UiScenario, AResultsScreenPaysOnceAndLeavesOnce) {
  auto answers = run("ui_results_leaving.txt", "--editor");
  EXPECT_EQ(status_, 0);
  answers.expectAllOk();
  // Level 1: the needle ran its course and rests on the mark of what it gave.
  const int first = answers["rewardFirst"].value("value", 0);
  ASSERT_TRUE(first == 40 || first == 60) << first;
  EXPECT_FLOAT_EQ(answers["needleFirst"].value("rotation", -1.f), first == 40 ? 60.f : 96.f);
  // Two taps on next: paid once, one level on.
  EXPECT_EQ(answers["nextTap"]["hit"], "Canvas/node_ui/node_jieSuan/btn_xiYiGuan");
  EXPECT_EQ(answers["nextTapAgain"]["hit"], "Canvas/node_ui/node_jieSuan/btn_xiYiGuan");
  EXPECT_EQ(answers["coinsAfterFirst"]["int"], first) << "the coins are paid once";
  EXPECT_EQ(answers["levelAfterFirst"]["int"], 2) << "the level number moves by one";
  EXPECT_EQ(answers["unlocked"]["text"], "1015,1012");
  EXPECT_TRUE(answers["secondLevel"]["hierarchy"]);
  // Level 2: the needle starts from rest, not from level 1's mark.
  EXPECT_FLOAT_EQ(answers["needleSecond"].value("rotation", -1.f), 0.f);
  EXPECT_EQ(logLinesWith(answers["toastFirst"], "gold coins"),
            std::vector<std::string>{"info: Global.showTips: Get " + std::to_string(first) + " gold coins"});
  // Next, then home, both while the needle spins: next wins and pays the multiplied coins at once.
  EXPECT_EQ(answers["nextWhileSpinning"]["hit"], "Canvas/node_ui/node_jieSuan/btn_xiYiGuan");
  EXPECT_EQ(answers["homeWhileSpinning"]["hit"], "Canvas/node_ui/node_jieSuan/btn_zhuYe");
  const int second = answers["rewardSecond"].value("value", 0);
  EXPECT_TRUE(second == 40 || second == 60) << "20 coins under the needle became " << second;
  EXPECT_EQ(answers["coinsAfterSecond"]["int"], first + second) << "paid once, multiplied";
  EXPECT_FALSE(answers["homeAfterNext"]["self"]) << "the home tap came after next and does nothing";
  EXPECT_TRUE(answers["hudAfterNext"]["hierarchy"]);
  EXPECT_EQ(answers["levelAfterSecond"]["int"], 3);
  EXPECT_TRUE(logLinesWith(answers["toastSecond"], "gold coins").empty()) << "no toast on the next screen";
  // A reward on a balance near the top of the stored range stops at the top.
  EXPECT_EQ(answers["coinsAtTop"]["int"], 2147483647);
  EXPECT_EQ(answers["coinsTextAtTop"]["text"], "2147483647");
}

// A `get` answer of the dog's health that shows it stung out (and not a dog that is gone).
bool stungOut(const json& line) {
  const json value = line.value("value", json());
  return value.is_number() && value.get<double>() <= 0;
}

TEST_F(UiScenario, ALossKeepsTheStungDogOnTheBoardUntilTheLevelComesBack) {
  auto answers = run("ui_results_loss.txt", "", true);
  EXPECT_EQ(status_, 0);
  answers.expectAllOk();
  EXPECT_TRUE(stungOut(answers["healthAtLoss"]));
  // The wait before the result: the dog, scared, on the board; no HUD.
  EXPECT_TRUE(answers["dogWhileWaiting"]["hierarchy"]);
  EXPECT_EQ(answers["dogFace"]["value"], "Img/renWu/ndog_1_3");
  EXPECT_FALSE(answers["hudWhileWaiting"]["hierarchy"]);
  EXPECT_FALSE(answers["captionWhileWaiting"]["hierarchy"]) << "the call to draw goes with the HUD";
  // The frame the results screen opens shows nothing of it over the same board.
  EXPECT_FALSE(answers["coverOnOpen"]["hierarchy"]) << "no grey cover";
  EXPECT_FALSE(answers["panelOnOpen"]["hierarchy"]) << "no panel";
  EXPECT_FALSE(answers["buttonsOnOpen"]["hierarchy"]) << "no buttons";
  EXPECT_TRUE(stungOut(answers["healthOnOpen"])) << "the stung dog is still there";
  // The restart: the old board stays until the fresh level takes its place.
  EXPECT_FALSE(answers["resultsAfterRestart"]["hierarchy"]);
  EXPECT_TRUE(stungOut(answers["healthAfterRestart"])) << "no empty board";
  EXPECT_EQ(answers["healthFresh"]["value"], 10.0) << "the same level, fresh";
  EXPECT_EQ(answers["gameOverFresh"]["value"], false);
  EXPECT_TRUE(answers["hudFresh"]["hierarchy"]);
  EXPECT_TRUE(answers["captionFresh"]["hierarchy"]) << "the new attempt asks for its stroke";
  EXPECT_EQ(answers["coins"]["int"], 0) << "a loss pays nothing";
  EXPECT_EQ(answers["scores"].value("text", "").substr(0, 2), "0,") << "nor stores stars";
  std::vector<std::string> names = eventsOf(answers["events"], "analytics", "name");
  auto fail = std::find(names.begin(), names.end(), "level_fail_001");
  EXPECT_NE(fail, names.end());
  EXPECT_NE(std::find(fail, names.end(), "btn_shuaXin_001"), names.end()) << "restart after the fail event";
}

TEST_F(UiScenario, DeviceRequestsFindNoAdAndTheLevelStays) {
  auto answers = run("ui_device_ads.txt", "");
  EXPECT_EQ(status_, 0);
  answers.expectAllOk();
  EXPECT_TRUE(answers["levelStays"]["hierarchy"]) << "no video, no skip";
  EXPECT_EQ(answers["levelNumber"]["int"], 1);
  const json& events = answers["events"];
  std::vector<std::string> calls = eventsOf(events, "ads", "call");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowRewardedAd"), calls.end());
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "show"), calls.end()) << "nothing reached the SDK's show";
  std::vector<std::string> failed = eventsOf(events, "ads", "code");
  EXPECT_NE(std::find(failed.begin(), failed.end(), "NoFill"), failed.end());
  std::vector<std::string> names = eventsOf(events, "analytics", "name");
  EXPECT_NE(std::find(names.begin(), names.end(), "ad_xiaYiGuan_level_001"), names.end());
  bool notReady = false;
  for (auto& line : answers["log"]["lines"]) notReady |= line.get<std::string>().find("RewardedAd：Ad not ready") != std::string::npos;
  EXPECT_TRUE(notReady);
}

TEST_F(UiScenario, TheHintGoesGreyOnceTheStrokeIsDrawnAndADoubleRestartRestartsOnce) {
  auto answers = run("ui_hud_restart_hint.txt", "");
  EXPECT_EQ(status_, 0);
  answers.expectAllOk();

  EXPECT_EQ(answers["hintColour"]["value"], "#FFFFFFFF");
  EXPECT_TRUE(answers["drawn"]["value"]);
  EXPECT_EQ(answers["hintColourAfterStroke"]["value"], "#8C8C8CCC") << "greyed once the stroke is drawn";
  std::vector<std::string> calls = eventsOf(answers["hintTapEvents"], "ads", "call");
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "ShowRewardedAd"), calls.end()) << "no video for a hint that is gone";
  EXPECT_EQ(answers["toast"]["text"], node_guanQiaUI::kNoHintAfterDrawing);

  EXPECT_TRUE(answers["levelAfterRestarts"]["hierarchy"]) << "the level is there after two quick restarts";
  EXPECT_EQ(answers["levelId"]["value"], 1015);
  EXPECT_EQ(answers["hintColourAfterRestarts"]["value"], "#FFFFFFFF") << "the new attempt offers the hint";
  std::vector<std::string> names = eventsOf(answers["restartEvents"], "analytics", "name");
  EXPECT_EQ(std::count(names.begin(), names.end(), "jinRuDi_001_Guan"), 2) << "one entry, to both services";
}

TEST_F(UiScenario, TheTipsButtonOpensTheTipsOverlayWhenItsVideoIsClosed) {
  auto answers = run("ui_hud_tips_button.txt", "");
  EXPECT_EQ(status_, 0);
  answers.expectAllOk();
  EXPECT_EQ(answers["tipsTap"]["hit"], "Canvas/node_ui/node_guanQiaUI/btn_tiShi");
  EXPECT_FALSE(answers["tipsDuringVideo"]["self"]) << "the overlay waits for the video";
  EXPECT_TRUE(answers["tipsAfterVideo"]["hierarchy"]) << "shown once the video is closed";
  EXPECT_FALSE(answers["contentUnderTips"]["hierarchy"]) << "the tips have the screen";
  const json& events = answers["tipsEvents"];
  bool readyVideo = false;
  for (auto& e : events.value("events", json::array()))
    readyVideo |= e.value("call", "") == "ShowRewardedAd" && e.value("ready", false);
  EXPECT_TRUE(readyVideo) << "a video was asked for and there was one";
  std::vector<std::string> names = eventsOf(events, "analytics", "name");
  EXPECT_NE(std::find(names.begin(), names.end(), "ad_level_001"), names.end());
  EXPECT_FALSE(answers["tipsClosed"]["self"]);
  EXPECT_TRUE(answers["contentBack"]["hierarchy"]);
}

TEST_F(UiScenario, TheHintOverlayLeftOpenDoesNotComeBackOverTheNextLevel) {
  auto answers = run("ui_hint_left_open.txt", "--editor");
  EXPECT_EQ(status_, 0);
  answers.expectAllOk();
  EXPECT_TRUE(answers["hintShown"]["hierarchy"]);
  EXPECT_FALSE(answers["contentUnderHint"]["hierarchy"]) << "the hint has the screen";
  EXPECT_TRUE(answers["home"]["hierarchy"]);
  EXPECT_FALSE(answers["hintAtHome"]["self"]) << "closed with the level it was open over";
  EXPECT_FALSE(answers["hintAfterReturn"]["self"]) << "the overlay came back over the new level";
  EXPECT_TRUE(answers["contentAfterReturn"]["hierarchy"]) << "the new level's content is hidden";
  EXPECT_TRUE(answers["hintAgain"]["hierarchy"]);
  EXPECT_FALSE(answers["hintClosed"]["self"]);
  EXPECT_TRUE(answers["contentAfterClose"]["hierarchy"]);
}

}  // namespace
