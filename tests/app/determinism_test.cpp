// Determinism: tests/scenarios/determinism_play.txt (levels won and lost, one left mid-way) played
// twice with the same seed gives the same state hash after every attempt, to the bit. The same
// script across builds (optimisation levels, sanitizers) is compared by
// tools/determinism/compare_builds.py, which CI runs on its two builds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_binary.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kHashIds = {"start", "h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8", "end"};

test_support::Answers play(const fs::path& dataDir) {
  fs::remove_all(dataDir);
  int status = -1;
  test_support::Answers answers(test_support::runBinary(
      "--editor --seed 11 --data-dir " + dataDir.string() + " --script " + BUZZPAW_TESTS_DIR +
          "/scenarios/determinism_play.txt",
      status));
  EXPECT_EQ(status, 0);
  return answers;
}

TEST(Determinism, TheSameScriptAndSeedGiveTheSameBodiesAndStoreEveryRun) {
  const fs::path work = fs::temp_directory_path() / ("buzzpaw-determinism-" + std::to_string(getpid()));
  test_support::Answers first = play(work / "first");
  test_support::Answers second = play(work / "second");
  first.expectAllOk();
  second.expectAllOk();
  // The script does what it says: wins and losses, and a stroke drawn in the level left mid-way.
  for (const char* won : {"a1", "a3", "a5", "a6"}) EXPECT_EQ(first[won]["outcome"], "won") << won;
  for (const char* lost : {"a2", "a4", "a7"}) EXPECT_EQ(first[lost]["outcome"], "lost") << lost;
  EXPECT_LT(first["inkMid"]["value"].get<double>(), first["a7"]["inkBudget"].get<double>());
  for (const std::string& id : kHashIds) {
    EXPECT_EQ(first[id]["hash"], second[id]["hash"]) << id;
    EXPECT_EQ(first[id]["bodies"], second[id]["bodies"]) << id;
  }
  // The hash sees the state: every attempt leaves other bodies, and the store takes the wins.
  for (size_t i = 1; i + 1 < kHashIds.size(); ++i)
    EXPECT_NE(first[kHashIds[i]]["bodyHash"], first[kHashIds[i + 1]]["bodyHash"]) << kHashIds[i];
  EXPECT_GT(first["h6"]["bodies"].get<int>(), 0);
  EXPECT_NE(first["start"]["storeHash"], first["end"]["storeHash"]);
  fs::remove_all(work);
}

}  // namespace
