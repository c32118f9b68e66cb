// The hint's dotted stroke: where its dots go along the suggested stroke.
#include <gtest/gtest.h>

#include <cmath>

#include "level/level_hint.h"

namespace {

using engine::Vec2;

float gap(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(LevelHint, DotsFollowThePolylineAtTheSpacing) {
  // An L of length 2: 1 along x, then 1 up; dots every 0.3 across the corner, and the end.
  std::vector<Vec2> dots = level_hint::dotsAlong({{0, 0}, {1, 0}, {1, 1}}, 0.3f);
  ASSERT_EQ(dots.size(), 8u);
  EXPECT_NEAR(gap(dots[0], {0, 0}), 0, 1e-5);
  EXPECT_NEAR(gap(dots[3], {0.9f, 0}), 0, 1e-5);
  EXPECT_NEAR(gap(dots[4], {1, 0.2f}), 0, 1e-5);  // 0.1 before the corner, 0.2 after it
  EXPECT_NEAR(gap(dots[6], {1, 0.8f}), 0, 1e-5);
  EXPECT_NEAR(gap(dots[7], {1, 1}), 0, 1e-5);
}

TEST(LevelHint, DegenerateStrokes) {
  EXPECT_TRUE(level_hint::dotsAlong({}, 0.3f).empty());
  EXPECT_EQ(level_hint::dotsAlong({{2, 3}}, 0.3f).size(), 1u);
  EXPECT_EQ(level_hint::dotsAlong({{0, 0}, {1, 0}}, 0).size(), 1u);
  // An end a hair past the last dot is not marked twice.
  EXPECT_EQ(level_hint::dotsAlong({{0, 0}, {0.61f, 0}}, 0.3f).size(), 3u);
}

TEST(LevelHint, ALongStrokeOrATinySpacingIsCappedAndStillReachesTheEnd) {
  struct Case {
    std::vector<Vec2> stroke;
    float spacing;
  } cases[] = {
      {{{0, 0}, {100, 0}, {100, 100}}, 0.01f},
      {{{0, 0}, {1, 0}}, 1e-30f},
      {{{-3.4e38f, -3.4e38f}, {3.4e38f, 3.4e38f}, {-3.4e38f, 3.4e38f}}, 0.3f},
  };
  for (const Case& c : cases) {
    std::vector<Vec2> dots = level_hint::dotsAlong(c.stroke, c.spacing);
    EXPECT_LE(dots.size(), level_hint::kMaxDots);
    EXPECT_GE(dots.size(), level_hint::kMaxDots - 2) << "the whole stroke is still dotted";
    EXPECT_EQ(dots.front(), c.stroke.front());
    EXPECT_EQ(dots.back(), c.stroke.back());
    for (Vec2 d : dots) EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
  }
}

}  // namespace
