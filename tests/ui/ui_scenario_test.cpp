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
  std::vector<json> run(const std::string& script, const std::string& options, bool realLevels = false) {
    const std::string content = realLevels ? "" : " --content-dir " + content_.string();
    return test_support::runBinary("--seed 7 " + options + " --data-dir " + (root_ / "data").string() + content +
                                       " --script " +
                                       std::string(BUZZPAW_TESTS_DIR) + "/scenarios/" + script,
                                   status_);
  }
  static std::vector<std::string> eventsOf(const json& line, const char* kind, const char* key) {
    std::vector<std::string> out;
    for (auto& e : line["events"])
      if (e["kind"] == kind && e.contains(key)) out.push_back(e[key]);
    return out;
  }

  std::filesystem::path root_, content_;
  int status_ = -1;
};

TEST_F(UiScenario, DevelopmentHostWinMultiplierAndHomePayTheProduct) {
  auto lines = run("ui_editor_results.txt", "--editor");
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(status_, 0);
  for (auto& line : lines) EXPECT_TRUE(line["ok"]) << line.dump();
  EXPECT_TRUE(lines[5]["hierarchy"]) << "skipped to the second level without a video";
  EXPECT_EQ(lines[17]["int"], 0) << "nothing paid while the results show";
  EXPECT_EQ(lines[18]["hit"], "Canvas/node_ui/node_jieSuan/node_shuYing/node_win/btn_kanShiPin");
  EXPECT_FALSE(lines[19]["self"]) << "the multiplier is offered once";
  const int coins = lines[21]["value"];
  EXPECT_TRUE(coins == 40 || coins == 60) << coins;
  EXPECT_EQ(lines[23]["int"], coins) << "home pays the multiplied coins";
  EXPECT_EQ(lines[24]["text"].get<std::string>().substr(0, 4), "0,3,") << "three stars for the second level";
  EXPECT_TRUE(lines[25]["hierarchy"]);
  EXPECT_TRUE(eventsOf(lines[26], "ads", "call").empty()) << "no ad is asked for on the development host";
}

// Lines of a `log` answer that contain `part`.
std::vector<std::string> logLinesWith(const json& line, const std::string& part) {
  std::vector<std::string> out;
  for (auto& text : line["lines"])
    if (text.get<std::string>().find(part) != std::string::npos) out.push_back(text);
  return out;
}

TEST_F(UiScenario, AResultsScreenPaysOnceAndLeavesOnce) {
  auto lines = run("ui_results_leaving.txt", "--editor");
  ASSERT_EQ(lines.size(), 72u);
  EXPECT_EQ(status_, 0);
  for (auto& line : lines) EXPECT_TRUE(line["ok"]) << line.dump();
  // Level 1: the needle ran its course and rests on the mark of what it gave.
  const int first = lines[17]["value"];
  ASSERT_TRUE(first == 40 || first == 60) << first;
  EXPECT_FLOAT_EQ(lines[16]["rotation"].get<float>(), first == 40 ? 60.f : 96.f);
  // Two taps on next: paid once, one level on.
  EXPECT_EQ(lines[18]["hit"], "Canvas/node_ui/node_jieSuan/btn_xiYiGuan");
  EXPECT_EQ(lines[19]["hit"], "Canvas/node_ui/node_jieSuan/btn_xiYiGuan");
  EXPECT_EQ(lines[21]["int"], first) << "the coins are paid once";
  EXPECT_EQ(lines[22]["int"], 2) << "the level number moves by one";
  EXPECT_EQ(lines[23]["text"], "1015,1012");
  EXPECT_TRUE(lines[24]["hierarchy"]);
  // Level 2: the needle starts from rest, not from level 1's mark.
  EXPECT_FLOAT_EQ(lines[39]["rotation"].get<float>(), 0.f);
  EXPECT_EQ(logLinesWith(lines[43], "gold coins"),
            std::vector<std::string>{"info: Global.showTips: Get " + std::to_string(first) + " gold coins"});
  // Next, then home, both while the needle spins: next wins and pays the multiplied coins at once.
  EXPECT_EQ(lines[44]["hit"], "Canvas/node_ui/node_jieSuan/btn_xiYiGuan");
  EXPECT_EQ(lines[45]["hit"], "Canvas/node_ui/node_jieSuan/btn_zhuYe");
  const int second = lines[47]["value"];
  EXPECT_TRUE(second == 40 || second == 60) << "20 coins under the needle became " << second;
  EXPECT_EQ(lines[48]["int"], first + second) << "paid once, multiplied";
  EXPECT_FALSE(lines[49]["self"]) << "the home tap came after next and does nothing";
  EXPECT_TRUE(lines[50]["hierarchy"]);
  EXPECT_EQ(lines[51]["int"], 3);
  EXPECT_TRUE(logLinesWith(lines[53], "gold coins").empty()) << "no toast on the next screen";
  // A reward on a balance near the top of the stored range stops at the top.
  EXPECT_EQ(lines[70]["int"], 2147483647);
  EXPECT_EQ(lines[71]["text"], "2147483647");
}

// A `get` answer of the dog's health that shows it stung out (and not a dog that is gone).
bool stungOut(const json& line) { return line["value"].is_number() && line["value"].get<double>() <= 0; }

TEST_F(UiScenario, ALossKeepsTheStungDogOnTheBoardUntilTheLevelComesBack) {
  auto lines = run("ui_results_loss.txt", "", true);
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(status_, 0);
  for (auto& line : lines) EXPECT_TRUE(line["ok"]) << line.dump();
  EXPECT_TRUE(stungOut(lines[14]));
  // The wait before the result: the dog, scared, on the board; no HUD.
  EXPECT_TRUE(lines[17]["hierarchy"]);
  EXPECT_EQ(lines[18]["value"], "Img/renWu/ndog_1_3");
  EXPECT_FALSE(lines[19]["hierarchy"]);
  // The frame the results screen opens shows nothing of it over the same board.
  EXPECT_FALSE(lines[21]["hierarchy"]) << "no grey cover";
  EXPECT_FALSE(lines[22]["hierarchy"]) << "no panel";
  EXPECT_FALSE(lines[23]["hierarchy"]) << "no buttons";
  EXPECT_TRUE(stungOut(lines[24])) << "the stung dog is still there";
  // The restart: the old board stays until the fresh level takes its place.
  EXPECT_FALSE(lines[26]["hierarchy"]);
  EXPECT_TRUE(stungOut(lines[27])) << "no empty board";
  EXPECT_EQ(lines[29]["value"], 10.0) << "the same level, fresh";
  EXPECT_EQ(lines[30]["value"], false);
  EXPECT_TRUE(lines[31]["hierarchy"]);
  EXPECT_EQ(lines[32]["int"], 0) << "a loss pays nothing";
  EXPECT_EQ(lines[33]["text"].get<std::string>().substr(0, 2), "0,") << "nor stores stars";
  std::vector<std::string> names = eventsOf(lines[34], "analytics", "name");
  auto fail = std::find(names.begin(), names.end(), "level_fail_001");
  EXPECT_NE(fail, names.end());
  EXPECT_NE(std::find(fail, names.end(), "btn_shuaXin_001"), names.end()) << "restart after the fail event";
}

TEST_F(UiScenario, DeviceRequestsFindNoAdAndTheLevelStays) {
  auto lines = run("ui_device_ads.txt", "");
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(status_, 0);
  for (auto& line : lines) EXPECT_TRUE(line["ok"]) << line.dump();
  EXPECT_TRUE(lines[6]["hierarchy"]) << "no video, no skip";
  EXPECT_EQ(lines[7]["int"], 1);
  std::vector<std::string> calls = eventsOf(lines[8], "ads", "call");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowRewardedAd"), calls.end());
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "show"), calls.end()) << "nothing reached the SDK's show";
  std::vector<std::string> failed = eventsOf(lines[8], "ads", "code");
  EXPECT_NE(std::find(failed.begin(), failed.end(), "NoFill"), failed.end());
  std::vector<std::string> names = eventsOf(lines[8], "analytics", "name");
  EXPECT_NE(std::find(names.begin(), names.end(), "ad_xiaYiGuan_level_001"), names.end());
  bool notReady = false;
  for (auto& line : lines[9]["lines"]) notReady |= line.get<std::string>().find("RewardedAd：Ad not ready") != std::string::npos;
  EXPECT_TRUE(notReady);
}

TEST_F(UiScenario, TheHintGoesGreyOnceTheStrokeIsDrawnAndADoubleRestartRestartsOnce) {
  auto lines = run("ui_hud_restart_hint.txt", "");
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(status_, 0);
  for (auto& line : lines) EXPECT_TRUE(line["ok"]) << line.dump();

  EXPECT_EQ(lines[5]["value"], "#FFFFFFFF");
  EXPECT_TRUE(lines[18]["value"]);
  EXPECT_EQ(lines[19]["value"], "#8C8C8CCC") << "greyed once the stroke is drawn";
  std::vector<std::string> calls = eventsOf(lines[23], "ads", "call");
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "ShowRewardedAd"), calls.end()) << "no video for a hint that is gone";
  EXPECT_EQ(lines[24]["text"], node_guanQiaUI::kNoHintAfterDrawing);

  EXPECT_TRUE(lines[28]["hierarchy"]) << "the level is there after two quick restarts";
  EXPECT_EQ(lines[29]["value"], 1015);
  EXPECT_EQ(lines[30]["value"], "#FFFFFFFF") << "the new attempt offers the hint";
  std::vector<std::string> names = eventsOf(lines[31], "analytics", "name");
  EXPECT_EQ(std::count(names.begin(), names.end(), "jinRuDi_001_Guan"), 2) << "one entry, to both services";
}

}  // namespace
