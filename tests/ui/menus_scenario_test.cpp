// The menus through the real binary and its runner, played as a player would, on the fixture
// levels of the screen tests: settings that survive a restart and stay in force, and the level
// select entering unlocked levels at once and a locked one after a video, the skin shop's
// purchases and the chosen skin on the dog, and the scratch cover finishing at its threshold.
#include <gtest/gtest.h>
#include <unistd.h>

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
    root_ = std::filesystem::temp_directory_path() / ("buzzpaw-menus-scenario-" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    content_ = ui_test::layeredContent(root_ / "content");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Every answer line of the script, each expected to succeed; the data folder is kept between
  // runs of one test, so a second run is the game started again.
  std::vector<json> run(const std::string& script, const std::string& options = "") {
    int status = -1;
    std::vector<json> lines = test_support::runBinary(
        "--seed 7 " + options + " --data-dir " + (root_ / "data").string() + " --content-dir " + content_.string() +
            " --script " + std::string(BUZZPAW_TESTS_DIR) + "/scenarios/" + script,
        status);
    EXPECT_EQ(status, 0) << script;
    for (auto& line : lines) EXPECT_TRUE(line["ok"]) << script << ": " << line.dump();
    return lines;
  }
  static bool hasEvent(const json& line, const char* name) {
    for (auto& e : line["events"])
      if (e.value("name", "") == name) return true;
    return false;
  }
  static int count(const json& line, const char* kind) {
    int n = 0;
    for (auto& e : line["events"]) n += e["kind"] == kind;
    return n;
  }

  std::filesystem::path root_, content_;
};

TEST_F(MenusScenario, SwitchesTurnedOffStayOffAndObeyedAfterARestart) {
  auto first = run("menus_settings_off.txt");
  ASSERT_EQ(first.size(), 11u);
  EXPECT_EQ(first[2]["value"], true) << "a new player hears the music on home";
  EXPECT_EQ(first[7]["value"], false) << "the music stops at once";
  EXPECT_GE(count(first[8], "vibrate"), 1) << "the taps before the switch buzzed";
  EXPECT_EQ(count(first[10], "vibrate"), 0) << "the close button no longer buzzes";

  auto again = run("menus_settings_restarted.txt");
  ASSERT_EQ(again.size(), 19u);
  EXPECT_EQ(again[2]["value"], false) << "no music after the restart";
  EXPECT_EQ(again[3]["int"], 0);
  EXPECT_EQ(again[4]["int"], 0);
  EXPECT_EQ(count(again[5], "vibrate"), 0) << "the start-up buzz obeys the switch too";
  EXPECT_EQ(again[8]["value"], "Img/node_ui/20220406/node_zhuYe/0");
  EXPECT_EQ(again[9]["value"], "Img/node_ui/20220406/node_zhuYe/0");
  EXPECT_EQ(again[10]["value"], "Img/node_ui/20220406/node_zhuYe/1") << "sound was left on";
  EXPECT_EQ(again[13]["value"], "#474747FF") << "day turned to night";
  EXPECT_EQ(again[17]["value"], "Img/node_ui/20220406/node_zhuYe/btn_heiYe") << "night read back from the colour";
  EXPECT_EQ(count(again[18], "vibrate"), 0);
}

TEST_F(MenusScenario, UnlockedLevelsAreEnteredFromTheGridAndALockedOneAfterAVideo) {
  auto lines = run("menus_level_select.txt");
  ASSERT_EQ(lines.size(), 34u);
  EXPECT_TRUE(lines[7]["hierarchy"]) << "three stars on level 1";
  EXPECT_TRUE(lines[8]["hierarchy"]) << "one star on level 2";
  EXPECT_FALSE(lines[9]["hierarchy"]);
  EXPECT_FALSE(lines[10]["self"]) << "level 3 is locked: no stars";
  EXPECT_EQ(lines[11]["hit"], "Canvas/node_ui/node_guanQiaXuanZe/node_scroll/Content/item_guanQia_1015");
  EXPECT_EQ(lines[16]["hit"], "Canvas/node_ui/node_guanQiaXuanZe/node_scroll/Content/item_guanQia_1012");
  EXPECT_TRUE(lines[24]["hierarchy"]) << "the grid waits while the video shows";
  EXPECT_EQ(lines[28]["text"], "1015,1012,1003");
  EXPECT_TRUE(hasEvent(lines[29], "videoAdShow_guanQiaXuanZe"));
  EXPECT_TRUE(hasEvent(lines[29], "videoAdClosed_guanQiaXuanZe"));
  EXPECT_TRUE(lines[33]["self"]) << "level 3 shows unlocked now";
}

TEST_F(MenusScenario, SkinsAreBoughtToTheLastCoinAndTheChosenOneIsWornInALevel) {
  auto lines = run("menus_skin_shop.txt", "--editor");
  ASSERT_EQ(lines.size(), 37u);
  EXPECT_TRUE(lines[6]["hierarchy"]) << "the skin-obtained popup after the purchase";
  EXPECT_EQ(lines[10]["int"], 199) << "399 - 200, then one coin short: nothing taken";
  EXPECT_EQ(lines[11]["text"], "ndog_1,ndog_2");
  EXPECT_FALSE(lines[12]["hierarchy"]) << "no popup for a purchase that failed";
  EXPECT_EQ(lines[20]["text"], "ndog_8") << "the last skin, with exactly the price";
  EXPECT_EQ(lines[21]["int"], 0);
  EXPECT_EQ(lines[24]["value"], "Img/node_piFuShangDian/yiQuanBuJieSuo");
  EXPECT_FALSE(lines[25]["self"]) << "the price is hidden once every skin is owned";
  EXPECT_EQ(lines[28]["text"], "ndog_3");
  EXPECT_EQ(lines[30]["value"], "Img/renWu/ndog_3_4") << "home shows the dog in the chosen skin";
  EXPECT_TRUE(lines[36]["hierarchy"]) << "the level's dog wears it";
}

TEST_F(MenusScenario, TheScratchCoverHidesAtTheFirstMeasurementOverNinetyPercentThenIgnoresTheFinger) {
  auto lines = run("menus_scratch.txt", "--scene scenes/scratch_demo");
  std::vector<double> shares;
  std::vector<bool> shown;
  for (auto& line : lines) {
    if (line["cmd"] == "get" && line["value"].is_number()) shares.push_back(line["value"]);
    if (line["cmd"] == "active") shown.push_back(line["self"]);
  }
  ASSERT_EQ(shares.size(), 9u);
  ASSERT_EQ(shown.size(), 9u);
  size_t hidden = 0;
  while (hidden < shown.size() && shown[hidden]) ++hidden;
  ASSERT_LT(hidden, shown.size()) << "the cover was never finished";
  ASSERT_GT(hidden, 0u);
  EXPECT_LT(shares[hidden - 1], 90.0) << "still shown under the threshold";
  EXPECT_GE(shares[hidden], 90.0);
  for (size_t i = 1; i < hidden; ++i) EXPECT_GT(shares[i], shares[i - 1]) << "each row clears more";
  for (size_t i = hidden; i < shares.size(); ++i) {
    EXPECT_EQ(shares[i], shares[hidden]) << "nothing is scratched after the end";
    EXPECT_FALSE(shown[i]);
  }
  EXPECT_EQ(lines.back()["value"], true) << "isEndEraser";
}

}  // namespace
