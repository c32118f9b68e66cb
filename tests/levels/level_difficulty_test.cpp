// The difficulty figure: a level's share of winning family strokes, the curve's rules, and the
// figure of a handful of real levels pinned to a range, so that a change to the physics or the
// bees that makes the game trivial (or impossible) fails here.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <map>
#include <cstdio>
#include <sstream>
#include <string>

#include "app/level_difficulty.h"
#include "app/stroke_shapes.h"

namespace app {
namespace {

std::vector<AttemptResult> family(int wins, int threeStarAt = -1) {
  std::vector<AttemptResult> out;
  for (int i = 0; i < kFamilySize; ++i) {
    AttemptResult r;
    r.kind = StrokeKind::Family;
    r.index = i;
    r.stroke = "stroke " + std::to_string(i);
    r.outcome = i < wins ? "won" : "lost";
    r.stars = i == threeStarAt ? 3 : i < wins ? 2 : 0;
    r.inkUsed = 40;
    out.push_back(r);
  }
  return out;
}

AttemptResult quick(int stars) {
  AttemptResult r;
  r.kind = StrokeKind::QuickHint;
  r.outcome = stars > 0 ? "won" : "lost";
  r.stars = stars;
  return r;
}

TEST(LevelDifficulty, TheFigureIsTheShareOfWinningFamilyStrokes) {
  DifficultyFigure f = figureFrom("1015", 1, family(12), quick(2));
  EXPECT_EQ(f.won, 12);
  EXPECT_EQ(f.tried, kFamilySize);
  EXPECT_DOUBLE_EQ(f.share(), 12.0 / kFamilySize);
  EXPECT_EQ(f.pattern.substr(0, 13), "############.");
  EXPECT_EQ(f.threeStars, "");
  EXPECT_EQ(figureFrom("1015", 1, family(12, 5), quick(3)).threeStars, "stroke 5");
  EXPECT_EQ(figureFrom("1015", 1, family(12), quick(3)).threeStars, "quick hint");
  // An attempt that could not be played is left out of the share, and said.
  std::vector<AttemptResult> broken = family(10);
  broken[20].error = "the attempt crashed";
  broken[21].outcome = "refused";
  DifficultyFigure b = figureFrom("1015", 1, broken, quick(0));
  EXPECT_EQ(b.tried, kFamilySize - 1);
  EXPECT_EQ(b.pattern[20], '!');
  EXPECT_EQ(b.pattern[21], '-');
  ASSERT_FALSE(b.problems.empty());
}

TEST(LevelDifficulty, TheCurve) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> levels;  // number, family wins
    int judged;                                // the level whose verdict is looked at
    const char* problem;                       // part of its first problem, or nullptr
  } cases[] = {
      {"an easy first level", {{1, 20}}, 1, nullptr},
      {"a first level too hard", {{3, 15}}, 3, "too hard for levels 1-5"},
      {"late and hard", {{44, 7}}, 44, nullptr},
      {"late and easy", {{44, 9}}, 44, "too easy from level 40 on"},
      {"in the middle, near the fall", {{22, 13}}, 22, nullptr},
      {"in the middle, far above it", {{22, 27}}, 22, "off the curve"},
      {"a peak", {{29, 10}, {30, 8}, {31, 12}}, 30, nullptr},
      {"no peak", {{29, 10}, {30, 11}}, 30, "not a peak"},
      {"a breather", {{30, 8}, {31, 12}}, 31, nullptr},
      {"no breather", {{30, 8}, {31, 8}}, 31, "not a breather"},
  };
  for (const Case& c : cases) {
    std::vector<DifficultyFigure> figures;
    for (auto [number, wins] : c.levels) figures.push_back(figureFrom("x", number, family(wins), quick(0)));
    judgeCurve(figures);
    const DifficultyFigure* judged = nullptr;
    for (const DifficultyFigure& f : figures)
      if (f.number == c.judged) judged = &f;
    ASSERT_NE(judged, nullptr) << c.what;
    if (!c.problem) {
      EXPECT_TRUE(judged->problems.empty()) << c.what << ": " << judged->problems.front();
    } else {
      ASSERT_FALSE(judged->problems.empty()) << c.what;
      EXPECT_NE(judged->problems.front().find(c.problem), std::string::npos) << c.what << ": " << judged->problems.front();
    }
  }
}

// The share column of each row the binary prints, by id.
std::map<std::string, int> sharesOf(const std::string& out) {
  std::map<std::string, int> shares;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    std::istringstream row(line);
    std::string number, id, won, share;
    if (!(row >> number >> id >> won >> share) || won.find('/') == std::string::npos) continue;
    shares[id] = std::stoi(share);
  }
  return shares;
}

TEST(LevelDifficulty, AHandfulOfLevelsKeepTheirFigure) {
  // The first level, the small peak of ten, a breather and the peak of thirty: their figures when
  // they were tuned were 77, 40, 57 and 27 %.
  const struct {
    const char* id;
    int low, high;
  } pinned[] = {{"1015", 60, 95}, {"1009", 20, 60}, {"2001", 40, 75}, {"2010", 10, 45}};
  std::string ids;
  for (const auto& p : pinned) ids += std::string(" ") + p.id;
  std::string out;
  FILE* pipe = popen((std::string(BUZZPAW_BINARY) + " --level-difficulty" + ids + " 2>/dev/null").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << out;
  const std::map<std::string, int> shares = sharesOf(out);
  for (const auto& p : pinned) {
    ASSERT_EQ(shares.count(p.id), 1u) << p.id << "\n" << out;
    EXPECT_GE(shares.at(p.id), p.low) << p.id << "\n" << out;
    EXPECT_LE(shares.at(p.id), p.high) << p.id << "\n" << out;
  }
}

}  // namespace
}  // namespace app
