// The level checker: its verdicts on attempt results, the answers its worker processes send
// back, and the real binary over every level of the game and over a broken copy of one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "app/level_checker.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

AttemptResult attempt(StrokeKind kind, const std::string& outcome, int stars = 0, const std::string& error = "") {
  AttemptResult r;
  r.id = "1015";
  r.kind = kind;
  r.outcome = outcome;
  r.stars = stars;
  r.error = error;
  return r;
}

std::vector<AttemptResult> shiftedAll(const std::string& outcome) {
  std::vector<AttemptResult> out;
  for (engine::Vec2 offset : handOffsets()) {
    AttemptResult r = attempt(StrokeKind::Hint, outcome, outcome == "won" ? 2 : 0);
    r.offset = offset;
    out.push_back(r);
  }
  return out;
}

struct JudgeCase {
  const char* what;
  AttemptResult none, hint, lazy;
  std::vector<AttemptResult> shifted;
  const char* problem;  // a part of the first problem, or nullptr when the level passes
};

TEST(LevelChecker, JudgesTheAttemptsByTheHouseRules) {
  const AttemptResult lost = attempt(StrokeKind::None, "lost");
  const AttemptResult hintWon = attempt(StrokeKind::Hint, "won", 2);
  const AttemptResult lazyAny = attempt(StrokeKind::Lazy, "won", 3);
  const JudgeCase cases[] = {
      {"a good level", lost, hintWon, lazyAny, shiftedAll("won"), nullptr},
      {"won with no stroke", attempt(StrokeKind::None, "won", 3), hintWon, lazyAny, shiftedAll("won"), "trivial"},
      {"undecided with no stroke", attempt(StrokeKind::None, "undecided"), hintWon, lazyAny, shiftedAll("won"),
       "trivial"},
      {"the hint loses", lost, attempt(StrokeKind::Hint, "lost"), lazyAny, shiftedAll("won"), "does not win"},
      {"the hint wins one star", lost, attempt(StrokeKind::Hint, "won", 1), lazyAny, shiftedAll("won"),
       "fewer than 2 stars"},
      {"the hint cannot be drawn", lost, attempt(StrokeKind::Hint, "undecided", 0, "no hint stroke to draw"),
       lazyAny, shiftedAll("won"), "no hint stroke"},
      {"an unsteady hand loses", lost, hintWon, lazyAny, shiftedAll("lost"), "off does not win"},
  };
  for (const JudgeCase& c : cases) {
    LevelVerdict v = judge("1015", 1, c.none, c.hint, c.lazy, c.shifted);
    if (!c.problem) {
      EXPECT_TRUE(v.ok()) << c.what << ": " << (v.problems.empty() ? "" : v.problems.front());
      EXPECT_NE(formatRow(v).find(" ok"), std::string::npos) << c.what;
      continue;
    }
    ASSERT_FALSE(v.ok()) << c.what;
    EXPECT_NE(v.problems.front().find(c.problem), std::string::npos) << c.what << ": " << v.problems.front();
    EXPECT_NE(formatRow(v).find("FAIL"), std::string::npos) << c.what;
  }
}

TEST(LevelChecker, AttemptAnswersSurviveTheTripThroughThePipe) {
  AttemptResult r = attempt(StrokeKind::Hint, "won", 2);
  r.offset = {0.3f, -0.3f};
  r.inkBudget = 60;
  r.inkUsed = 31;
  r.seconds = 5.25;
  r.warnings = {"warning: x"};
  AttemptResult back = AttemptResult::fromJson(json::parse(r.toJson().dump()));
  EXPECT_EQ(back.toJson(), r.toJson());
  // A worker that died before answering leaves an error, not a made-up outcome.
  AttemptResult none = AttemptResult::fromJson(json::parse("garbage", nullptr, false));
  EXPECT_FALSE(none.error.empty());
  EXPECT_EQ(none.outcome, "undecided");
}

std::string runBinary(const std::string& arguments, int& status) {
  std::string out;
  FILE* pipe = popen((std::string(BUZZPAW_BINARY) + " " + arguments + " 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  status = pclose(pipe);
  return out;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(LevelChecker, EveryLevelOfTheGamePasses) {
  int status = -1;
  const std::vector<std::string> lines = linesOf(runBinary("--check-levels", status));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::vector<std::string> ids = levelsWithTemplates();
  EXPECT_GE(ids.size(), 20u);
  ASSERT_EQ(lines.size(), ids.size() + 2) << "a header, one row per level and the summary";
  for (size_t i = 0; i < ids.size(); ++i) {
    const std::string& row = lines[i + 1];
    EXPECT_EQ(row.substr(4, ids[i].size()), ids[i]) << row;
    EXPECT_NE(row.find("lost"), std::string::npos) << row;
    EXPECT_NE(row.find(" ok"), std::string::npos) << row;
  }
  EXPECT_EQ(lines.back(), std::to_string(ids.size()) + " of " + std::to_string(ids.size()) + " levels pass");
}

TEST(LevelChecker, FlagsATrivialLevelAndAMissingOne) {
  const fs::path work = fs::temp_directory_path() / ("buzzpaw-checker-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  fs::copy(BUZZPAW_CONTENT_DIR, work / "content", fs::copy_options::recursive);
  // The first level without its hive: nothing can hurt the dog.
  const fs::path file = work / "content/prefab/level/level_1015.json";
  json level = json::parse(std::ifstream(file));
  json& content = level["children"][0]["children"];
  json kept = json::array();
  for (json& child : content)
    if (child.value("name", "").find("miFengWo") == std::string::npos) kept.push_back(child);
  ASSERT_LT(kept.size(), content.size());
  content = kept;
  std::ofstream(file) << level.dump();

  int status = -1;
  const std::vector<std::string> lines =
      linesOf(runBinary("--check-levels 1015 1012 4242 --content-dir " + (work / "content").string(), status));
  fs::remove_all(work);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[1].find("FAIL: trivial"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find(" ok"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("FAIL"), std::string::npos) << lines[3];
  EXPECT_NE(lines[3].find("4242"), std::string::npos) << lines[3];
  EXPECT_EQ(lines[4], "1 of 3 levels pass");
}

}  // namespace
}  // namespace app
