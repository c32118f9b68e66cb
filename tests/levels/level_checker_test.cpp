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

// Builds attempt results by hand to test judging, the lazy-stroke summary and the JSON round trip
// without playing a level, then runs the real binary and reads its printed table. The helpers feed
// judge one no-stroke attempt, one hint attempt, a lazy set and a set of shifted hints, and its
// LevelVerdict goes on to formatRow and lazySummary. The binary tests split captured output into
// lines and rely on a fixed layout: a header, one row per level, the lazy summary, then the count.
AttemptResult attempt(StrokeKind kind, const std::string& outcome, int stars = 0, const std::string& error = "") {
  AttemptResult r;
  r.id = "1015";
  r.kind = kind;
  r.outcome = outcome;
  r.stars = stars;
  r.error = error;
  return r;
}

// One hint attempt per entry of handOffsets(), all with the same outcome. A win carries 2 stars,
// the fewest that the hint itself may win with.
std::vector<AttemptResult> shiftedAll(const std::string& outcome) {
  std::vector<AttemptResult> out;
  for (engine::Vec2 offset : handOffsets()) {
    AttemptResult r = attempt(StrokeKind::Hint, outcome, outcome == "won" ? 2 : 0);
    r.offset = offset;
    out.push_back(r);
  }
  return out;
}

// The lazy set with the first `wins` strokes won.
std::vector<AttemptResult> lazySet(int wins) {
  std::vector<AttemptResult> out;
  for (int i = 0; i < kLazyCount; ++i) {
    AttemptResult r = attempt(StrokeKind::Lazy, i < wins ? "won" : "lost", i < wins ? 3 : 0);
    r.index = i;
    // The names matter: the case with two wins expects "lazy 0, lazy 1" in the problem text.
    r.stroke = "lazy " + std::to_string(i);
    out.push_back(r);
  }
  return out;
}

// One row of the table: the four inputs of judge and the expected result. Only the first problem
// is compared, so a case should break a single rule.
struct JudgeCase {
  const char* what;
  int number;
  AttemptResult none, hint;
  std::vector<AttemptResult> lazy, shifted;
  const char* problem;  // a part of the first problem, or nullptr when the level passes
};

TEST(LevelChecker, JudgesTheAttemptsByTheHouseRules) {
  const AttemptResult lost = attempt(StrokeKind::None, "lost");
  const AttemptResult hintWon = attempt(StrokeKind::Hint, "won", 2);
  const JudgeCase cases[] = {
      {"a good level", 12, lost, hintWon, lazySet(0), shiftedAll("won"), nullptr},
      {"one lazy stroke may win", 12, lost, hintWon, lazySet(1), shiftedAll("won"), nullptr},
      {"two lazy strokes win", 12, lost, hintWon, lazySet(2), shiftedAll("won"), "won by 2 lazy strokes (lazy 0, lazy 1)"},
      {"before level 11 lazy strokes are only shown", 10, lost, hintWon, lazySet(kLazyCount), shiftedAll("won"), nullptr},
      {"level 11 is a puzzle", 11, lost, hintWon, lazySet(3), shiftedAll("won"), "won by 3 lazy strokes"},
      {"won with no stroke", 1, attempt(StrokeKind::None, "won", 3), hintWon, lazySet(0), shiftedAll("won"), "trivial"},
      {"undecided with no stroke", 1, attempt(StrokeKind::None, "undecided"), hintWon, lazySet(0), shiftedAll("won"),
       "trivial"},
      {"the hint loses", 1, lost, attempt(StrokeKind::Hint, "lost"), lazySet(0), shiftedAll("won"), "does not win"},
      {"the hint wins one star", 1, lost, attempt(StrokeKind::Hint, "won", 1), lazySet(0), shiftedAll("won"),
       "fewer than 2 stars"},
      {"the hint cannot be drawn", 1, lost, attempt(StrokeKind::Hint, "undecided", 0, "no hint stroke to draw"),
       lazySet(0), shiftedAll("won"), "no hint stroke"},
      {"an unsteady hand loses", 1, lost, hintWon, lazySet(0), shiftedAll("lost"), "off does not win"},
  };
  for (const JudgeCase& c : cases) {
    // The id stays the same for every case, so the level number alone decides whether the lazy
    // rule applies: three wins fail level 11, while a full set of wins passes level 10.
    LevelVerdict v = judge("1015", c.number, c.none, c.hint, c.lazy, c.shifted);
    if (!c.problem) {
      EXPECT_TRUE(v.ok()) << c.what << ": " << (v.problems.empty() ? "" : v.problems.front());
      EXPECT_NE(formatRow(v).find(" ok"), std::string::npos) << c.what;
      continue;
    }
    // Stops the test here because front() on an empty problem list is undefined.
    ASSERT_FALSE(v.ok()) << c.what;
    EXPECT_NE(v.problems.front().find(c.problem), std::string::npos) << c.what << ": " << v.problems.front();
    EXPECT_NE(formatRow(v).find("FAIL"), std::string::npos) << c.what;
  }
}

TEST(LevelChecker, SumsUpTheLazySetOverThePuzzleLevels) {
  // Only the level number and the count of lazy wins vary; the other attempts are good ones.
  auto verdict = [](int number, int wins) {
    return judge("1", number, attempt(StrokeKind::None, "lost"), attempt(StrokeKind::Hint, "won", 2), lazySet(wins),
                 shiftedAll("won"));
  };
  // Levels before 11 do not count; of the five from 11 on, four lose to every lazy stroke.
  std::vector<LevelVerdict> verdicts{verdict(3, 5), verdict(11, 0), verdict(12, 1), verdict(13, 0), verdict(14, 0),
                                     verdict(15, 0)};
  // Level 12 passes on its own with one lazy win, yet it counts against the share: 4 of 5 is
  // exactly 80 %, which is enough. Had level 3 counted, it would be 4 of 6.
  EXPECT_EQ(lazySummary(verdicts),
            "lazy set: 4 of 5 levels from 11 on lose to every lazy stroke (80 %; at least 80 % asked)");
  // A sixth puzzle level with one lazy win leaves 4 of 6, which rounds to 67 % and falls below the
  // limit.
  verdicts.push_back(verdict(16, 1));
  EXPECT_NE(lazySummary(verdicts).find("4 of 6 levels from 11 on lose to every lazy stroke (67 %; at least 80 % "
                                       "asked: TOO FEW)"),
            std::string::npos)
      << lazySummary(verdicts);
}

TEST(LevelChecker, AttemptAnswersSurviveTheTripThroughThePipe) {
  AttemptResult r = attempt(StrokeKind::Hint, "won", 2);
  r.offset = {0.3f, -0.3f};
  r.kind = StrokeKind::Family;
  r.index = 17;
  r.stroke = "tent leaning";
  r.inkBudget = 60;
  r.inkUsed = 31;
  r.seconds = 5.25;
  r.warnings = {"warning: x"};
  AttemptResult back = AttemptResult::fromJson(json::parse(r.toJson().dump()));
  EXPECT_EQ(back.toJson(), r.toJson());
  // A worker that died before answering leaves an error, not a made-up outcome.
  AttemptResult none = AttemptResult::fromJson(json::parse("garbage", nullptr, false));
  // With exceptions turned off, parse returns a discarded value for bad text, and fromJson has to
  // accept that.
  EXPECT_FALSE(none.error.empty());
  EXPECT_EQ(none.outcome, "undecided");
}

// Returns standard output only. The status is the raw one from pclose, to be read with WIFEXITED
// and WEXITSTATUS; if popen fails it keeps the caller's value, and the callers' -1 then fails
// their WIFEXITED check.
std::string runBinary(const std::string& arguments, int& status) {
  std::string out;
  FILE* pipe = popen((std::string(BUZZPAW_BINARY) + " " + arguments + " 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  status = pclose(pipe);
  return out;
}

// A final newline adds no empty line ("a\nb\n" gives two), which the exact line counts below
// depend on.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

TEST(LevelChecker, EveryLevelOfTheGamePasses) {
  int status = -1;
  const std::vector<std::string> lines = linesOf(runBinary("--check-levels", status));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::vector<std::string> ids = levelsWithTemplates();
  EXPECT_GE(ids.size(), 20u);
  // Must hold before the rows are indexed: row i is at i + 1, after the header.
  ASSERT_EQ(lines.size(), ids.size() + 3) << "a header, one row per level, the lazy summary and the count";
  for (size_t i = 0; i < ids.size(); ++i) {
    const std::string& row = lines[i + 1];
    // The id begins at column 4 of a row, and rows follow the order of levelsWithTemplates().
    EXPECT_EQ(row.substr(4, ids[i].size()), ids[i]) << row;
    EXPECT_NE(row.find("lost"), std::string::npos) << row;
    EXPECT_NE(row.find(" ok"), std::string::npos) << row;
  }
  const std::string& lazy = lines[lines.size() - 2];
  EXPECT_TRUE(startsWith(lazy, "lazy set: ")) << lazy;
  EXPECT_EQ(lazy.find("TOO FEW"), std::string::npos) << lazy;
  const std::string count = std::to_string(ids.size());
  EXPECT_TRUE(startsWith(lines.back(), count + " of " + count + " levels pass (")) << lines.back();
}

TEST(LevelChecker, FlagsATrivialLevelAndAMissingOne) {
  // The process id keeps test processes running at the same time out of each other's copy.
  const fs::path work = fs::temp_directory_path() / ("buzzpaw-checker-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  fs::copy(BUZZPAW_CONTENT_DIR, work / "content", fs::copy_options::recursive);
  // The first level without its hive: nothing can hurt the dog.
  const fs::path file = work / "content/prefab/level/level_1015.json";
  json level = json::parse(std::ifstream(file));
  json& content = level["children"][0]["children"];
  // Made an array explicitly, so that it stays one in the file even if no child is kept.
  json kept = json::array();
  for (json& child : content)
    if (child.value("name", "").find("miFengWo") == std::string::npos) kept.push_back(child);
  // Proves that a hive was really removed; otherwise the level would be unchanged.
  ASSERT_LT(kept.size(), content.size());
  content = kept;
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // binary reads it.
  std::ofstream(file) << level.dump();

  int status = -1;
  const std::vector<std::string> lines =
      linesOf(runBinary("--check-levels 1015 1012 4242 --content-dir " + (work / "content").string(), status));
  // Removed before the checks, since a failed ASSERT leaves the test at once.
  fs::remove_all(work);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // Header, three rows, lazy summary and count: the id without a level still gets its own row and
  // counts in the total.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_NE(lines[1].find("FAIL: trivial"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find(" ok"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("FAIL"), std::string::npos) << lines[3];
  EXPECT_NE(lines[3].find("4242"), std::string::npos) << lines[3];
  EXPECT_TRUE(startsWith(lines[5], "1 of 3 levels pass (")) << lines[5];
}

}  // namespace
}  // namespace app
