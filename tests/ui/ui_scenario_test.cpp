// The screens through the real binary and its runner, on the fixture levels: the development
// host's results path with the coin multiplier, a device's ad requests that find no ad, and the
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

  std::vector<json> run(const std::string& script, const std::string& options) {
    return test_support::runBinary("--seed 7 " + options + " --data-dir " + (root_ / "data").string() +
                                       " --content-dir " + content_.string() + " --script " +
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
