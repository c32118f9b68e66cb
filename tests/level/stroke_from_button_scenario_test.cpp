// A press that starts on a HUD button and slides into the sky, through the real binary and game
// scene: tests/scenarios/stroke_from_button.txt on the shipped first level, fresh data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/run_binary.h"

namespace {

namespace fs = std::filesystem;

TEST(StrokeFromButtonScenario, APressStartedOnAButtonDrawsNothingWhenItSlidesOff) {
  const fs::path data = fs::temp_directory_path() / ("buzzpaw-stroke-button-" + std::to_string(getpid()));
  fs::remove_all(data);
  int status = -1;
  test_support::Answers answers(test_support::runBinary("--editor --seed 3 --data-dir " + data.string() + " --script " +
                                                          BUZZPAW_TESTS_DIR + "/scenarios/stroke_from_button.txt",
                                                      status));
  EXPECT_EQ(status, 0);
  answers.expectAllOk();
  EXPECT_EQ(answers["inkAfterSlide"]["value"], 100.0);
  EXPECT_EQ(answers["drawnAfterSlide"]["value"], false);
  EXPECT_EQ(answers["linesAfterSlide"]["tree"]["children"].size(), 0u);
  EXPECT_EQ(answers["hudAfterSlide"]["self"], true);  // released off the button: it did not fire
  EXPECT_EQ(answers["drawnAfterStroke"]["value"], true);
  fs::remove_all(data);
}

}  // namespace
