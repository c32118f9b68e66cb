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
  test_support::Answers answers(test_support::runBinary("--editor --seed 3 --data-dir " + data.string() + " --script " +
                                                          BUZZPAW_TESTS_DIR + "/scenarios/stroke_input.txt",
                                                      status));
  EXPECT_EQ(status, 0);
  answers.expectAllOk();
  // 30, 60 and 300 frames a second: 49 points each, one every 1/60 s of the swipe, at the same places.
  const json& reference = answers["points60"]["value"];
  ASSERT_EQ(reference.size(), 49u);
  for (const char* rate : {"30", "60", "300"}) {
    SCOPED_TRACE(rate);
    EXPECT_EQ(answers[std::string("ink") + rate]["value"], 51.0);
    const json& points = answers[std::string("points") + rate]["value"];
    ASSERT_EQ(points.size(), reference.size());
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(points[i][0].get<double>(), reference[i][0].get<double>(), 1e-4) << i;
      EXPECT_NEAR(points[i][1].get<double>(), reference[i][1].get<double>(), 1e-4) << i;
    }
  }
  EXPECT_EQ(answers["inkOverInterface"]["value"], 100.0);  // the title and the gauge took no ink
  EXPECT_EQ(answers["drawnOverInterface"]["value"], false);  // and drew no stroke
  EXPECT_EQ(answers["inkAfterStroke"]["value"], 80.0);
  EXPECT_EQ(answers["drawnAfterStroke"]["value"], true);
  fs::remove_all(data);
}

}  // namespace
