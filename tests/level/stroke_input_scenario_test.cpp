// The stroke's input through the real binary and game scene: tests/scenarios/stroke_input.txt on
// the shipped first level, with a fresh data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_binary.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(StrokeInputScenario, TheSameSwipeCostsTheSameAtEveryFrameRateAndTheInterfaceIsNotDrawnOn) {
  const fs::path data = fs::temp_directory_path() / ("buzzpaw-stroke-input-" + std::to_string(getpid()));
  fs::remove_all(data);
  int status = -1;
  std::vector<json> all = test_support::runBinary("--editor --seed 3 --data-dir " + data.string() + " --script " +
                                                      BUZZPAW_TESTS_DIR + "/scenarios/stroke_input.txt",
                                                  status);
  EXPECT_EQ(status, 0);
  std::vector<json> found;  // the answers of get
  for (json& line : all) {
    EXPECT_TRUE(line["ok"]) << line.dump();
    if (line["cmd"] == "get") found.push_back(line["value"]);
  }
  ASSERT_EQ(found.size(), 10u);
  // 30, 60 and 300 frames a second: 49 points each, one every 1/60 s of the swipe, at the same places.
  const json& reference = found[3];
  ASSERT_EQ(reference.size(), 49u);
  for (size_t rate = 0; rate < 3; ++rate) {
    SCOPED_TRACE(rate);
    EXPECT_EQ(found[2 * rate], 51.0);
    const json& points = found[2 * rate + 1];
    ASSERT_EQ(points.size(), reference.size());
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(points[i][0].get<double>(), reference[i][0].get<double>(), 1e-4) << i;
      EXPECT_NEAR(points[i][1].get<double>(), reference[i][1].get<double>(), 1e-4) << i;
    }
  }
  EXPECT_EQ(found[6], 100.0);  // the title and the gauge took no ink
  EXPECT_EQ(found[7], false);  // and drew no stroke
  EXPECT_EQ(found[8], 80.0);
  EXPECT_EQ(found[9], true);
  fs::remove_all(data);
}

}  // namespace
