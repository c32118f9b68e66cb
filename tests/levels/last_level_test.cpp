// The last level of the order table played to a win through the real binary, its hint drawn as a
// finger would, then "next" on the results screen: there is no level after it, so the same level
// opens again with a full ink gauge, the coins are paid and its stars kept, and nothing warns.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_binary.h"

namespace {

using nlohmann::json;

const json* findNode(const json& node, const std::string& name) {
  if (node.value("name", "") == name) return &node;
  if (node.contains("children"))
    for (const json& child : node["children"])
      if (const json* found = findNode(child, name)) return found;
  return nullptr;
}

// The hint's points (world units) of a level template.
std::vector<std::pair<double, double>> hintOf(const std::string& id) {
  std::ifstream in(std::string(BUZZPAW_CONTENT_DIR) + "/prefab/level/level_" + id + ".json");
  const json level = json::parse(in, nullptr, false);
  std::vector<std::pair<double, double>> points;
  if (level.is_discarded()) return points;
  const json* hint = findNode(level, "node_tiShi");
  if (!hint) return points;
  for (const json& p : hint->at("components").at(0).at("points")) points.emplace_back(p[0], p[1]);
  return points;
}

TEST(LastLevel, WinningItAndTappingNextOpensItAgain) {
  const std::string lastId = "99";
  const int lastNumber = 166;
  const auto hint = hintOf(lastId);
  ASSERT_GE(hint.size(), 3u) << "level " << lastId << " has no hint to draw";

  const auto root = std::filesystem::temp_directory_path() / ("buzzpaw-last-level-" + std::to_string(getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  const std::string levelPath = "Canvas/node_game/node_level/level_" + lastId;
  {
    std::ofstream script(root / "last.txt");
    script << "until active Canvas/node_ui/node_zhuYe 5\n"
           << "store set pp_nowGuanQiaID int " << lastNumber << "\n"
           << "tap Canvas/node_ui/node_zhuYe/btn_kaiShiYouXi\n"
           << "seconds 1.2\n"
           << "active " << levelPath << "\n"
           << "touchw down " << hint[0].first << " " << hint[0].second << "\nframes 1\n";
    for (size_t i = 1; i < hint.size(); ++i)
      script << "touchw move " << hint[i].first << " " << hint[i].second << "\nframes 1\n";
    script << "touch up\n"
           << "until active Canvas/node_ui/node_jieSuan 15\n"
           << "seconds 0.5\n"
           << "get Canvas/node_ui/node_jieSuan node_jieSuan.win\n"
           << "store get pp_jinBi\n"
           << "tap Canvas/node_ui/node_jieSuan/btn_xiYiGuan\n"
           << "seconds 1\n"
           << "store get pp_nowGuanQiaID\n"
           << "active " << levelPath << "\n"
           << "active Canvas/node_ui/node_jieSuan\n"
           << "get " << levelPath << " level.csylNum\n"
           << "get " << levelPath << " level.dqsyylNum\n"
           << "store get pp_jinBi\n"
           << "store get pp_gqdf\n"
           << "log\n";
  }
  int status = -1;
  std::vector<json> lines = test_support::runBinary(
      "--editor --seed 7 --data-dir " + (root / "data").string() + " --script " + (root / "last.txt").string(), status);
  std::filesystem::remove_all(root);

  // The answers after the stroke, counted from the end.
  ASSERT_GE(lines.size(), 15u);
  EXPECT_EQ(status, 0);
  for (const json& line : lines) EXPECT_TRUE(line.value("ok", false)) << line.dump();
  const size_t n = lines.size();
  EXPECT_TRUE(lines[4]["hierarchy"]) << "the last level opened";
  EXPECT_TRUE(lines[n - 12]["value"]) << "the hint wins the last level";
  const int before = lines[n - 11]["int"];
  EXPECT_EQ(lines[n - 10]["hit"], "Canvas/node_ui/node_jieSuan/btn_xiYiGuan");
  EXPECT_EQ(lines[n - 8]["int"], lastNumber) << "the level number is not raised past the table";
  EXPECT_TRUE(lines[n - 7]["hierarchy"]) << "the last level is entered again";
  EXPECT_FALSE(lines[n - 6]["hierarchy"]) << "the results screen is gone";
  EXPECT_EQ(lines[n - 5]["value"], lines[n - 4]["value"]) << "a full ink gauge";
  EXPECT_GT(lines[n - 3]["int"].get<int>(), before) << "the coins are paid";
  const std::string stars = lines[n - 2]["text"];
  ASSERT_GE(stars.size(), 2u);
  EXPECT_NE(stars.back(), '0') << "the last entry of the stars string holds the win";
  for (const json& text : lines[n - 1]["lines"]) {
    const std::string line = text;
    // A machine without a sound device or a network says so; nothing else may warn.
    const bool host = line.find("audio.open") != std::string::npos || line.find("orvinGameSDK.configs") != std::string::npos;
    EXPECT_TRUE(line.rfind("info:", 0) == 0 || host) << line;
  }
}

}  // namespace
