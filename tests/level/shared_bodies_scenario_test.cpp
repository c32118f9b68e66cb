// The shared collision bodies of the game scene through the real binary: a level switches its
// named ones off, and the next level gets every one back however the player left the first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_binary.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(SharedBodiesScenario, ASkippedLevelLeavesEverySharedBodyOnForTheNext) {
  const fs::path work = fs::temp_directory_path() / ("buzzpaw-shared-bodies-" + std::to_string(getpid()));
  fs::remove_all(work);
  const fs::path content = work / "content";
  fs::create_directories(work);
  fs::copy(BUZZPAW_CONTENT_DIR, content, fs::copy_options::recursive);
  const fs::path first = content / "prefab/level/level_1015.json";
  json level = json::parse(std::ifstream(first));
  level["components"][0]["node_hlpzt"] = json::array({"wall_right"});
  std::ofstream(first) << level.dump();
  int status = -1;
  test_support::Answers answers(test_support::runBinary("--editor --seed 7 --data-dir " + (work / "data").string() +
                                                          " --content-dir " + content.string() + " --script " +
                                                          BUZZPAW_TESTS_DIR + "/scenarios/level_shared_bodies.txt",
                                                      status));
  EXPECT_EQ(status, 0);
  answers.expectAllOk();
  EXPECT_EQ(answers["firstLevel"]["exists"], true);
  EXPECT_EQ(answers["offInFirst"]["self"], false);
  EXPECT_EQ(answers["leftInFirst"]["self"], true);
  EXPECT_EQ(answers["secondLevel"]["exists"], true);
  EXPECT_EQ(answers["backInSecond"]["self"], true);
  fs::remove_all(work);
}

}  // namespace
