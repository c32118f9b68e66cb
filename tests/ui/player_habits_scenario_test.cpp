// What players do that tidy scripts seldom do, through the real binary on the game's own content:
// a double tap on a button whose first tap takes it away (an overlay's close button) or brings a
// new level (skip), and a phone taller than the canvas in the level select.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/run_binary.h"

namespace {

class PlayerHabits : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = std::filesystem::temp_directory_path() / ("buzzpaw-player-habits-" + std::to_string(getpid()));
    std::filesystem::remove_all(data_);
  }
  void TearDown() override { std::filesystem::remove_all(data_); }

  // The script on the development host in a fresh data folder; every command must succeed.
  test_support::Answers run(const std::string& script) {
    int status = -1;
    test_support::Answers answers(test_support::runBinary("--editor --seed 5 --data-dir " + data_.string() +
                                                              " --script " + std::string(BUZZPAW_TESTS_DIR) +
                                                              "/scenarios/" + script,
                                                          status));
    EXPECT_EQ(status, 0) << script;
    answers.expectAllOk();
    return answers;
  }

  std::filesystem::path data_;
};

TEST_F(PlayerHabits, TheSecondTapOfADoubleTapThatClosedAnOverlaySpendsNoInk) {
  auto answers = run("ui_overlay_double_tap.txt");
  ASSERT_TRUE(answers["open"]["hierarchy"]) << "the help overlay was open";
  EXPECT_FALSE(answers["closed"]["hierarchy"]) << "and the first tap closed it";
  const double start = answers["inkAtStart"]["value"].get<double>();
  EXPECT_EQ(answers["inkAfterDoubleTap"]["value"].get<double>(), start) << "the second tap drew nothing";
  EXPECT_EQ(answers["inkAfterLaterTap"]["value"].get<double>(), start - 1)
      << "a tap half a second later is a stroke's (too short to keep, its point spent)";
}

TEST_F(PlayerHabits, ADoubleTapOnSkipSkipsOneLevelAndALaterTapAnother) {
  auto answers = run("ui_skip_double_tap.txt");
  EXPECT_EQ(answers["afterDoubleTap"]["int"], 2) << "one level skipped, not two";
  EXPECT_EQ(answers["title"]["text"], "Level 2");
  EXPECT_EQ(answers["afterLaterTap"]["int"], 3);
}

TEST_F(PlayerHabits, OnATallPhoneTheLevelSelectShowsAndTakesTheRowsDownToTheScreensEdge) {
  auto answers = run("menus_tall_screen.txt");
  EXPECT_FALSE(answers["gridLeft"]["hierarchy"]) << "the press on the sixth row entered its level";
  EXPECT_EQ(answers["title"]["text"], "Level 21");
  EXPECT_TRUE(answers["gridStays"]["hierarchy"]) << "on a 9:16 screen that row's middle is still cut off";
}

}  // namespace
