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
  auto lines = runScenario(std::string(BUZZPAW_TESTS_DIR) + "/scenarios/boot.txt", dataDir, status);
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(status, 0);
  for (auto& line : lines) EXPECT_TRUE(line["ok"]) << line.dump();
  EXPECT_EQ(lines[1]["text"], "VER:1.0.2");
  EXPECT_EQ(lines[3]["text"], "48%");
  // 50 frames are behind; the remaining 52 percentages and the switch take about as many more.
  double rest = lines[4]["seconds"];
  EXPECT_GT(rest, 50 / 60.0);
  EXPECT_LT(rest, 60 / 60.0);
  EXPECT_FALSE(lines[5]["exists"]) << "the boot scene is gone";
  EXPECT_TRUE(lines[6]["hierarchy"]);
  struct Key {
    size_t line;
    const char* field;
    json value;
  } keys[] = {{7, "int", 1},           {8, "float", 1.0},        {9, "int", 1},
              {10, "int", 1},          {11, "int", 1},           {12, "text", "1015"},
              {13, "text", "ndog_1"},  {14, "text", "ndog_1"}};
  for (const Key& k : keys) EXPECT_EQ(lines[k.line][k.field], k.value) << lines[k.line]["key"];
  EXPECT_EQ(lines[15]["text"].get<std::string>().size(), 331u);
  std::vector<std::string> designEvents;
  for (auto& e : lines[16]["events"])
    if (e["kind"] == "analytics" && e["call"] == "designEvent") designEvents.push_back(e["name"]);
  // The boot reports its start and end; then the home screen, shown first, reports itself.
  EXPECT_EQ(designEvents, (std::vector<std::string>{"loading_start", "loading_end", "zhuYe"}));
  EXPECT_TRUE(std::filesystem::exists(dataDir / "analytics.jsonl"));
  std::filesystem::remove_all(dataDir);
}

}  // namespace
