// The menus through the real binary and its runner, played as a player would, on the fixture
// levels of the screen tests: settings that survive a restart and stay in force, and the level
// select entering unlocked levels at once and a locked one after a video, the skin shop's
// purchases and the chosen skin on the dog, and the scratch cover finishing at its threshold.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_binary.h"
#include "tests/ui/ui_fixture.h"

namespace {

using nlohmann::json;

class MenusScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart. Tests within one process
    // share the name, so the folder is emptied both before and after each of them.
    root_ = std::filesystem::temp_directory_path() / ("buzzpaw-menus-scenario-" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    // Built under root_, so TearDown removes it together with the data folder.
    content_ = ui_test::layeredContent(root_ / "content");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // The answers of the script, each expected to succeed; the data folder is kept between runs of
  // one test, so a second run is the game started again.
  test_support::Answers run(const std::string& script, const std::string& options = "") {
    // Starts as a failure, so a run that never reports a status cannot pass for a success.
    int status = -1;
    test_support::Answers answers(test_support::runBinary(
        "--seed 7 " + options + " --data-dir " + (root_ / "data").string() + " --content-dir " + content_.string() +
            " --script " + std::string(BUZZPAW_TESTS_DIR) + "/scenarios/" + script,
        status));
    // EXPECT and not ASSERT, because a function that returns a value cannot use the fatal form. A
    // failed run therefore still hands its answers to the test.
    EXPECT_EQ(status, 0) << script;
    answers.expectAllOk();
    return answers;
  }
  // An answer without an events list counts as having none, so a misspelt answer name makes a
  // check for absence pass; pair such checks with one that expects something.
  static bool hasEvent(const json& line, const char* name) {
    for (auto& e : line.value("events", json::array()))
      if (e.value("name", "") == name) return true;
    return false;
  }
  // Matches the event's kind, whereas hasEvent() matches its name.
  static int count(const json& line, const char* kind) {
    int n = 0;
    for (auto& e : line.value("events", json::array())) n += e.value("kind", "") == kind;
    return n;
  }

  std::filesystem::path root_, content_;
};

TEST_F(MenusScenario, SwitchesTurnedOffStayOffAndObeyedAfterARestart) {
  auto first = run("menus_settings_off.txt");
  EXPECT_EQ(first["musicAtStart"]["value"], true) << "a new player hears the music on home";
  EXPECT_EQ(first["musicSwitchedOff"]["value"], false) << "the music stops at once";
  // Shows that vibrations are recorded at all; without it the zero on the next line would prove
  // nothing.
  EXPECT_GE(count(first["eventsBeforeSwitch"], "vibrate"), 1) << "the taps before the switch buzzed";
  EXPECT_EQ(count(first["eventsAfterSwitch"], "vibrate"), 0) << "the close button no longer buzzes";

  // A new process on the same data folder, so whatever it knows of the switches was read from
  // storage.
  auto again = run("menus_settings_restarted.txt");
  EXPECT_EQ(again["music"]["value"], false) << "no music after the restart";
  EXPECT_EQ(again["storedMusic"]["int"], 0);
  EXPECT_EQ(again["storedVibration"]["int"], 0);
  EXPECT_EQ(count(again["startEvents"], "vibrate"), 0) << "the start-up buzz obeys the switch too";
  // Picture 0 is a switch turned off and picture 1 one turned on, as the untouched sound switch
  // shows.
  EXPECT_EQ(again["musicSwitch"]["value"], "Img/node_ui/20220406/node_zhuYe/0");
  EXPECT_EQ(again["vibrationSwitch"]["value"], "Img/node_ui/20220406/node_zhuYe/0");
  EXPECT_EQ(again["soundSwitch"]["value"], "Img/node_ui/20220406/node_zhuYe/1") << "sound was left on";
  EXPECT_EQ(again["background"]["value"], "#474747FF") << "day turned to night";
  EXPECT_EQ(again["dayNightSwitch"]["value"], "Img/node_ui/20220406/node_zhuYe/btn_heiYe")
      << "night read back from the colour";
  EXPECT_EQ(count(again["events"], "vibrate"), 0);
}

TEST_F(MenusScenario, UnlockedLevelsAreEnteredFromTheGridAndALockedOneAfterAVideo) {
  auto answers = run("menus_level_select.txt");
  EXPECT_TRUE(answers["threeStars"]["hierarchy"]) << "three stars on level 1";
  EXPECT_TRUE(answers["oneStar"]["hierarchy"]) << "one star on level 2";
  EXPECT_FALSE(answers["secondStar"]["hierarchy"]);
  EXPECT_FALSE(answers["lockedStars"]["self"]) << "level 3 is locked: no stars";
  // The answer names the node the press landed on, so a layout change that moves the cells fails
  // here and not in some later check.
  EXPECT_EQ(answers["firstCell"]["hit"], "Canvas/node_ui/node_guanQiaXuanZe/node_scroll/Content/item_guanQia_1015");
  EXPECT_EQ(answers["secondCell"]["hit"], "Canvas/node_ui/node_guanQiaXuanZe/node_scroll/Content/item_guanQia_1012");
  EXPECT_TRUE(answers["gridUnderVideo"]["hierarchy"]) << "the grid waits while the video shows";
  // Level 1003 is appended behind the two that were already unlocked, so the order of the list is
  // part of the check.
  EXPECT_EQ(answers["unlocked"]["text"], "1015,1012,1003");
  EXPECT_TRUE(hasEvent(answers["videoEvents"], "videoAdShow_guanQiaXuanZe"));
  EXPECT_TRUE(hasEvent(answers["videoEvents"], "videoAdClosed_guanQiaXuanZe"));
  EXPECT_TRUE(answers["unlockedStars"]["self"]) << "level 3 shows unlocked now";
}

// Lines of a `log` answer that contain `part`.
int linesWith(const json& line, const std::string& part) {
  int n = 0;
  // Adds one for each matching line, however often the part occurs within it.
  for (auto& text : line.value("lines", json::array())) n += text.get<std::string>().find(part) != std::string::npos;
  return n;
}

TEST_F(MenusScenario, ALockedLevelWithNoVideoToWatchShakesAndSaysSo) {
  auto answers = run("menus_locked_no_video.txt");
  const std::string cell = "Canvas/node_ui/node_guanQiaXuanZe/node_scroll/Content/item_guanQia_1012";
  EXPECT_EQ(answers["lockedTap"]["hit"], cell);
  EXPECT_EQ(answers["lockedTapAgain"]["hit"], cell);
  // Only x is compared for the shake, and it must be more than one unit off so that rounding
  // cannot pass for movement. The check after the shake compares the whole position exactly, so no
  // drift is allowed to remain.
  const float rest = answers["restingCell"]["position"][0];
  EXPECT_GT(std::fabs(answers["shakingCell"]["position"][0].get<float>() - rest), 1.f) << "the cell shakes";
  EXPECT_EQ(answers["cellAfterShake"]["position"], answers["restingCell"]["position"]) << "and ends where it stood";
  // Exactly two, one for each tap: a tap swallowed while the cell still shakes would leave one.
  EXPECT_EQ(linesWith(answers["log"], std::string("Global.showTips: ") + "No video right now"), 2) << "a toast per tap";
  EXPECT_EQ(linesWith(answers["log"], "RewardedAd：Ad not ready"), 2) << "each tap asked for the video";
  EXPECT_TRUE(answers["gridStays"]["hierarchy"]) << "no navigation";
  EXPECT_TRUE(answers["noLevel"]["tree"].value("children", json::array()).empty()) << "no level entered";
  EXPECT_EQ(answers["unlocked"]["text"], "1015") << "nothing unlocked";
}

TEST_F(MenusScenario, SkinsAreBoughtToTheLastCoinAndTheChosenOneIsWornInALevel) {
  auto answers = run("menus_skin_shop.txt", "--editor");
  EXPECT_TRUE(answers["popup"]["hierarchy"]) << "the skin-obtained popup after the purchase";
  EXPECT_EQ(answers["coinsShort"]["int"], 199) << "399 - 200, then one coin short: nothing taken";
  EXPECT_EQ(answers["owned"]["text"], "ndog_1,ndog_2");
  EXPECT_FALSE(answers["popupAfterShort"]["hierarchy"]) << "no popup for a purchase that failed";
  EXPECT_EQ(answers["wornLast"]["text"], "ndog_8") << "the last skin, with exactly the price";
  EXPECT_EQ(answers["coinsExact"]["int"], 0);
  EXPECT_EQ(answers["unlockButton"]["value"], "Img/node_piFuShangDian/yiQuanBuJieSuo");
  EXPECT_FALSE(answers["priceLabel"]["self"]) << "the price is hidden once every skin is owned";
  // Buying put ndog_8 on; choosing an owned skin afterwards replaces it, and home and the level
  // must both follow the later choice.
  EXPECT_EQ(answers["chosen"]["text"], "ndog_3");
  EXPECT_EQ(answers["homeDog"]["value"], "Img/renWu/ndog_3_4") << "home shows the dog in the chosen skin";
  EXPECT_TRUE(answers["levelDog"]["hierarchy"]) << "the level's dog wears it";
}

TEST_F(MenusScenario, TheScratchCoverHidesAtTheFirstMeasurementOverNinetyPercentThenIgnoresTheFinger) {
  auto answers = run("menus_scratch.txt", "--scene scenes/scratch_demo");
  // Read as a list because the same commands are repeated.
  const std::vector<json>& lines = answers.all();  // a series of measurements, in the order taken
  std::vector<double> shares;
  std::vector<bool> shown;
  for (auto& line : lines) {
    const std::string cmd = line.value("cmd", "");
    const json value = line.value("value", json());
    // The last get answers with a boolean, so asking for a number keeps it out of the shares.
    if (cmd == "get" && value.is_number()) shares.push_back(value);
    if (cmd == "active") shown.push_back(line.value("self", false));
  }
  // The script pairs each share with one look at the cover, so shares[i] and shown[i] belong
  // together only while both counts agree.
  ASSERT_EQ(shares.size(), 9u);
  ASSERT_EQ(shown.size(), 9u);
  // Becomes the index of the first measurement with the cover gone, or the size if it never went.
  size_t hidden = 0;
  while (hidden < shown.size() && shown[hidden]) ++hidden;
  ASSERT_LT(hidden, shown.size()) << "the cover was never finished";
  // At 0 the unsigned hidden - 1 below would wrap round and read far outside the list.
  ASSERT_GT(hidden, 0u);
  EXPECT_LT(shares[hidden - 1], 90.0) << "still shown under the threshold";
  EXPECT_GE(shares[hidden], 90.0);
  for (size_t i = 1; i < hidden; ++i) EXPECT_GT(shares[i], shares[i - 1]) << "each row clears more";
  for (size_t i = hidden; i < shares.size(); ++i) {
    EXPECT_EQ(shares[i], shares[hidden]) << "nothing is scratched after the end";
    EXPECT_FALSE(shown[i]);
  }
  EXPECT_EQ(lines.back().value("value", json()), true) << "isEndEraser";
}

TEST_F(MenusScenario, NightColoursTheLevelTitleAndTheCoinCountAndDayRestoresThem) {
  auto answers = run("menus_night_hud.txt");
  EXPECT_EQ(answers["nightCaption"]["value"], "#FFFFFFFF") << "the caption, as ever";
  EXPECT_EQ(answers["nightTitle"]["value"], "#FFFFFFFF");
  EXPECT_EQ(answers["nightCoins"]["value"], "#FFFFFFFF");
  EXPECT_EQ(answers["nightChip"]["value"], "#6B6B6BFF") << "the white chip dimmed under a light number";
  EXPECT_EQ(answers["nightTitleAfterRestart"]["value"], "#FFFFFFFF");
  // Compares dayAgainTitle with dayTitle and so on, so the colours have to return to what was
  // measured before the night, whatever they were.
  for (const char* part : {"Title", "Coins", "Chip"}) {
    EXPECT_EQ(answers[std::string("dayAgain") + part]["value"], answers[std::string("day") + part]["value"]) << part;
  }
  // Pins one day colour to a fixed value; otherwise a title that stayed white throughout would
  // pass the loop above.
  EXPECT_EQ(answers["dayTitle"]["value"], "#546866FF");
}

}  // namespace
