// The screens through the real binary and its runner, on the fixture levels: the development
// host's results path with the coin multiplier, and a device's ad requests that find no ad.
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

class UiScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("buzzpaw-ui-scenario-" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    content_ = ui_test::layeredContent(root_ / "content");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  test_support::Answers run(const std::string& script, const std::string& options) {
    return test_support::Answers(test_support::runBinary("--seed 7 " + options + " --data-dir " + (root_ / "data").string() +
                                       " --content-dir " + content_.string() + " --script " +
                                       std::string(BUZZPAW_TESTS_DIR) + "/scenarios/" + script,
                                   status_));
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
  EXPECT_TRUE(answers["skippedLevel"]["hierarchy"]) << "skipped to the second level without a video";
  EXPECT_EQ(answers["coinsWhileResults"]["int"], 0) << "nothing paid while the results show";
  EXPECT_EQ(answers["multiplierTap"]["hit"], "Canvas/node_ui/node_jieSuan/node_shuYing/node_win/btn_kanShiPin");
  EXPECT_FALSE(answers["multiplierAgain"]["self"]) << "the multiplier is offered once";
  const int coins = answers["reward"].value("value", 0);
  EXPECT_TRUE(coins == 40 || coins == 60) << coins;
  EXPECT_EQ(answers["coinsAtHome"]["int"], coins) << "home pays the multiplied coins";
  EXPECT_EQ(answers["scores"].value("text", "").substr(0, 4), "0,3,") << "three stars for the second level";
  EXPECT_TRUE(answers["home"]["hierarchy"]);
  EXPECT_TRUE(eventsOf(answers["events"], "ads", "call").empty()) << "no ad is asked for on the development host";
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

}  // namespace
