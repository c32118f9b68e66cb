// The boot scenario through the real binary: tests/scenarios/boot.txt on a fresh data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_binary.h"

namespace {

using nlohmann::json;

std::vector<json> runScenario(const std::string& script, const std::filesystem::path& dataDir, int& status) {
  return test_support::runBinary("--seed 7 --data-dir " + dataDir.string() + " --script " + script, status);
}

TEST(BootScenario, FreshInstallReachesTheGameSceneWithDefaultsAndReports) {
  auto dataDir = std::filesystem::temp_directory_path() / ("buzzpaw-boot-" + std::to_string(getpid()));
  std::filesystem::remove_all(dataDir);
  int status = -1;
  test_support::Answers answers(runScenario(std::string(BUZZPAW_TESTS_DIR) + "/scenarios/boot.txt", dataDir, status));
  EXPECT_EQ(status, 0);
  answers.expectAllOk();
  EXPECT_EQ(answers["version"]["text"], "VER:1.0.2");
  EXPECT_EQ(answers["bar"]["text"], "48%");
  // 50 frames are behind; the remaining 52 percentages and the switch take about as many more.
  double rest = answers["home"].value("seconds", 0.0);
  EXPECT_GT(rest, 50 / 60.0);
  EXPECT_LT(rest, 60 / 60.0);
  EXPECT_FALSE(answers["bootGone"]["exists"]) << "the boot scene is gone";
  EXPECT_TRUE(answers["audio"]["hierarchy"]);
  struct Key {
    const char* key;
    const char* field;
    json value;
  } keys[] = {{"pp_newGame", "int", 1},  {"pp_yinLiang", "float", 1.0}, {"pp_yinYue", "int", 1},
              {"pp_shengYin", "int", 1}, {"pp_zhenDong", "int", 1},     {"pp_yjsgq", "text", "1015"},
              {"pp_yjspf", "text", "ndog_1"}, {"pp_dqxzpf", "text", "ndog_1"}};
  for (const Key& k : keys) EXPECT_EQ(answers[k.key][k.field], k.value) << k.key;
  EXPECT_EQ(answers["pp_gqdf"].value("text", "").size(), 331u);
  std::vector<std::string> designEvents;
  for (auto& e : answers["events"]["events"])
    if (e["kind"] == "analytics" && e["call"] == "designEvent") designEvents.push_back(e["name"]);
  // The boot reports its start and end; then the home screen, shown first, reports itself.
  EXPECT_EQ(designEvents, (std::vector<std::string>{"loading_start", "loading_end", "zhuYe"}));
  EXPECT_TRUE(std::filesystem::exists(dataDir / "analytics.jsonl"));
  std::filesystem::remove_all(dataDir);
}

}  // namespace
