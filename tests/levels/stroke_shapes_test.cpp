// The strokes the checker makes from a level's layout: a fixed number whatever the layout, on
// the screen where a finger can draw, at the finger's pace, and (the family) clear of every dog's
// guard ring, so that a family stroke is never cut short by the dog it protects.
#include <gtest/gtest.h>

#include <cmath>

#include "app/stroke_shapes.h"

namespace app {
namespace {

using engine::Vec2;

LevelLayout layoutWith(std::vector<DogSpot> dogs, std::vector<HiveSpot> hives, float ink) {
  LevelLayout l;
  l.dogs = std::move(dogs);
  l.hives = std::move(hives);
  l.ink = ink;
  return l;
}

// One dog on the ground, two dogs apart (hives each side), three dogs on a shelf and the ground,
// a dog near the screen's edge (its shapes clipped to the screen). The dogs stand apart: a shape drawn round one dog of a crowded
// level may well touch its neighbour, as a player's would.
std::vector<LevelLayout> layouts() {
  return {
      layoutWith({{{0, -4.4f}, 0.6f}}, {{{-4.2f, -2.8f}, 0}}, 100),
      layoutWith({{{-2.5f, -4.4f}, 0.6f}, {{2.5f, -4.4f}, 0.6f}}, {{{-4.5f, -1}, 0}, {{4.5f, -1}, 1}}, 70),
      layoutWith({{{-3, -4.4f}, 0.6f}, {{0, -1.4f}, 0.6f}, {{3, -4.4f}, 0.6f}}, {{{0, 3}, -1}}, 55),
      layoutWith({{{4.2f, -4.4f}, 0.6f}}, {{{-4, 0}, 0}}, 40),
  };
}

float gapToDog(Vec2 p, const DogSpot& d) { return engine::distance(p, d.at) - d.radius; }

TEST(StrokeShapes, FixedCountsWhateverTheLayout) {
  for (const LevelLayout& l : layouts()) {
    EXPECT_EQ(lazyStrokes(l).size(), static_cast<size_t>(kLazyCount));
    EXPECT_EQ(familyStrokes(l).size(), static_cast<size_t>(kFamilySize));
  }
  EXPECT_TRUE(lazyStrokes(LevelLayout{}).empty());
  EXPECT_TRUE(familyStrokes(LevelLayout{}).empty());
  // The same index is the same kind of stroke on every level.
  EXPECT_EQ(familyStrokes(layouts()[0])[1].name, familyStrokes(layouts()[2])[1].name);
}

TEST(StrokeShapes, EveryStrokeIsOnTheScreenAndDrawnAtAPace) {
  for (const LevelLayout& l : layouts()) {
    std::vector<NamedStroke> all = lazyStrokes(l);
    for (NamedStroke& s : familyStrokes(l)) all.push_back(s);
    for (const NamedStroke& s : all) {
      ASSERT_GE(s.points.size(), 3u) << s.name;
      for (size_t i = 0; i < s.points.size(); ++i) {
        const Vec2 p = s.points[i];
        EXPECT_TRUE(p.x >= -5.3f && p.x <= 5.3f && p.y >= -6.9f && p.y <= 7.5f) << s.name << " " << p.x << "," << p.y;
        // Far enough apart for the stroke to take (0.1), close enough not to skip (1).
        if (i > 0) {
          const float step = engine::distance(p, s.points[i - 1]);
          EXPECT_GE(step, 0.1f) << s.name << " at " << i;
          EXPECT_LE(step, 1.5f * kSwipePace + 1e-4f) << s.name << " at " << i;
        }
      }
    }
  }
}

TEST(StrokeShapes, FamilyStrokesKeepClearOfTheDogs) {
  // A dog's guard ring, where the drawer takes no point, reaches 0.1 past its body.
  for (const LevelLayout& l : layouts())
    for (const NamedStroke& s : familyStrokes(l))
      for (const Vec2& p : s.points)
        for (const DogSpot& d : l.dogs)
          ASSERT_GT(gapToDog(p, d), 0.12f) << s.name << " at " << p.x << "," << p.y << " near the dog at " << d.at.x
                                           << "," << d.at.y;
}

TEST(StrokeShapes, TheLazySet) {
  const LevelLayout one = layouts()[0];
  const std::vector<NamedStroke> lazy = lazyStrokes(one);
  // The three lines span the screen, low just over the dog, high under the interface.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(lazy[i].points.front().x, -5.3f, 1e-4f) << lazy[i].name;
    EXPECT_NEAR(lazy[i].points.back().x, 5.3f, 1e-4f) << lazy[i].name;
  }
  EXPECT_NEAR(lazy[0].points.front().y, -4.4f + 0.6f + 0.3f, 1e-4f);
  EXPECT_NEAR(lazy[2].points.front().y, 7.0f, 1e-4f);
  EXPECT_LT(lazy[0].points.front().y, lazy[1].points.front().y);
  EXPECT_LT(lazy[1].points.front().y, lazy[2].points.front().y);
  // The dot is the smallest stroke the drawer keeps.
  EXPECT_EQ(lazy[4].name, "dot");
  EXPECT_EQ(lazy[4].points.size(), 3u);
  // The ring goes round the dog, close.
  for (const Vec2& p : lazy[5].points) EXPECT_NEAR(gapToDog(p, one.dogs[0]), 0.25f, 1e-3f);
  // The huge dome takes what the ink allows (5 % kept back) and no more.
  for (const LevelLayout& l : layouts()) {
    const NamedStroke dome = lazyStrokes(l)[6];
    EXPECT_EQ(dome.name, "huge dome");
    EXPECT_LE(static_cast<float>(dome.points.size()), l.ink) << l.ink;
    EXPECT_GE(static_cast<float>(dome.points.size()), 0.8f * l.ink) << l.ink;
  }
}

TEST(StrokeShapes, ResampleKeepsTheEndsAndTheSpacing) {
  // An L of length 2: every 0.3 along x, across the corner 0.3 in a straight line from the last
  // point, then up; the end (0.12 past the last sample) takes that sample's place.
  const std::vector<Vec2> out = resample({{0, 0}, {1, 0}, {1, 1}}, 0.3f);
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out.front(), (Vec2{0, 0}));
  EXPECT_NEAR(out[3].x, 0.9f, 1e-5f);
  EXPECT_NEAR(out[4].x, 1.0f, 1e-5f);
  EXPECT_NEAR(out[4].y, std::sqrt(0.08f), 1e-5f);
  EXPECT_NEAR(engine::distance(out[4], out[5]), 0.3f, 1e-5f);
  EXPECT_EQ(out.back(), (Vec2{1, 1}));
  EXPECT_EQ(resample({{2, 3}}, 0.3f).size(), 1u);
}

}  // namespace
}  // namespace app
