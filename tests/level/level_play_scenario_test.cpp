// One level attempt through the real binary and game scene: tests/scenarios/level_play.txt on a
// copy of the content whose first level is the level fixture, with a fresh data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_binary.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(LevelPlayScenario, TapStrokeCountdownAndResultsInTheGameScene) {
  const fs::path work = fs::temp_directory_path() / ("buzzpaw-level-play-" + std::to_string(getpid()));
  fs::remove_all(work);
  const fs::path content = work / "content";
  fs::create_directories(work);
  fs::copy(BUZZPAW_CONTENT_DIR, content, fs::copy_options::recursive);
  fs::create_directories(content / "prefab/level");
  fs::copy_file(std::string(BUZZPAW_TESTS_DIR) + "/level/fixtures/level_fixture.json",
                content / "prefab/level/level_1015.json", fs::copy_options::overwrite_existing);
  int status = -1;
  test_support::Answers answers(test_support::runBinary("--editor --seed 7 --data-dir " + (work / "data").string() +
                                                          " --content-dir " + content.string() + " --script " +
                                                          BUZZPAW_TESTS_DIR + "/scenarios/level_play.txt",
                                                      status));
  EXPECT_EQ(status, 0);
  answers.expectAllOk();
  EXPECT_EQ(answers["startTap"]["hit"], "Canvas/node_ui/node_zhuYe/btn_kaiShiYouXi");
  EXPECT_EQ(answers["title"]["text"], "Level 1");
  EXPECT_EQ(answers["inkAtStart"]["value"], 100.0);
  EXPECT_EQ(answers["inkAfterTap"]["value"], 99.0);      // the tap's point stays spent
  EXPECT_EQ(answers["doneAfterTap"]["value"], false);    // and the drawing phase goes on
  EXPECT_EQ(answers["doneAfterStroke"]["value"], true);  // finger-up after 12 points ended it
  EXPECT_EQ(answers["inkAfterStroke"]["value"], 87.0);
  EXPECT_EQ(answers["inkText"]["text"], "87%");
  const json& strokes = answers["strokes"]["tree"]["children"];
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0]["name"], "Line");
  int joints = 0;
  for (const json& c : strokes[0]["components"]) joints += c == "CircleCollider";
  EXPECT_EQ(joints, 12);
  EXPECT_EQ(answers["countdownStart"]["value"], 10.0);
  EXPECT_EQ(answers["countdownTick"]["value"], 9.0);  // one tick 1.02 s later
  // The win 10 s after the stroke and the results 0.4 s later; 62 frames of that were behind.
  EXPECT_NEAR(answers["results"].value("seconds", 0.0), 10.4 - 62 / 60.0, 2 / 60.0);
  EXPECT_EQ(answers["gameOver"]["value"], true);
  fs::remove_all(work);
}

}  // namespace
