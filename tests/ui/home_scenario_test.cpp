// Home and boot on a store left in odd shape, through the real binary and the game's own content
// (tests/scenarios/home_stored_values.txt): a first-run marker of another type keeps the player's
// levels, the banner asked for before the ad SDK was ready shows, and stored level numbers outside
// the table or on a level without a template still open a level with its title.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/common.h"
#include "foundation/level_choice.h"
#include "tests/support/run_binary.h"

namespace {

using nlohmann::json;

// What the start button should open for a number inside the table: that level, or the nearest
// one below it that has a template.
std::string titleFor(int number) {
  const std::vector<std::string> order = Common::defaultLevelOrder();
  for (int n = number; n >= 1; --n)
    if (level_choice::hasTemplate(order[n - 1])) return "Level " + std::to_string(n);
  return "";
}

int countLines(const json& log, const std::string& part) {
  int n = 0;
  for (auto& line : log) n += line.get<std::string>().find(part) != std::string::npos;
  return n;
}

TEST(HomeScenario, OddStoredValuesKeepProgressShowTheBannerAndOpenARealLevel) {
  const auto dataDir = std::filesystem::temp_directory_path() / ("buzzpaw-home-" + std::to_string(getpid()));
  std::filesystem::remove_all(dataDir);
  int status = -1;
  test_support::Answers answers(test_support::runBinary("--seed 7 --data-dir " + dataDir.string() + " --script " +
                                                            std::string(BUZZPAW_TESTS_DIR) +
                                                            "/scenarios/home_stored_values.txt",
                                                        status));
  std::filesystem::remove_all(dataDir);
  EXPECT_EQ(status, 0);
  answers.expectAllOk();

  EXPECT_EQ(answers["unlocked"]["text"], "1015,1012,1003") << "the unlocked levels are kept";
  EXPECT_EQ(answers["scores"]["text"], "3,2,1") << "the stars are kept";
  EXPECT_EQ(answers["marker"]["int"], 1) << "the marker is set right";

  json banner = answers["ads"]["state"]["kinds"]["banner"]["units"]["5c2d8e61f0a7b394"];
  EXPECT_EQ(banner["visible"], true) << "the early banner request is honoured after initialisation";
  EXPECT_EQ(answers["banner"]["value"], true);

  EXPECT_EQ(answers["titleClamped"]["text"], titleFor(166));
  EXPECT_EQ(answers["levelClamped"]["int"], 166) << "500 is clamped into the table";
  EXPECT_EQ(answers["titleWithoutTemplate"]["text"], titleFor(30));
  EXPECT_EQ(answers["levelWithoutTemplate"]["int"], 30) << "a level without a template keeps the player's place";
  EXPECT_EQ(answers["titleNegative"]["text"], "Level 1");
  EXPECT_EQ(answers["levelNegative"]["int"], 1);

  const json& log = answers["log"]["lines"];
  EXPECT_EQ(countLines(log, "loading.firstRun: the first-run marker"), 1);
  EXPECT_EQ(countLines(log, "the stored level number 500 is outside the 166 levels"), 1);
  EXPECT_EQ(countLines(log, "the stored level number -4 is outside the 166 levels"), 1);
  EXPECT_EQ(countLines(log, "ads.showView: no banner view"), 0);
}

}  // namespace
