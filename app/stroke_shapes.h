// Strokes made from a level's own layout, for measuring it: the lazy set (what a player who does
// not think draws: flat lines, a zigzag, a dot, a ring, the biggest dome the ink allows) and the
// family (what a player who tries draws: domes, caps, walls, roofs, lean-tos and tents of a few
// sizes and places around each dog). All in world units, drawn at the pace the points are spaced.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace app {

struct DogSpot {
  engine::Vec2 at;      // centre, world units
  float radius = 0.6f;  // of its body
};

struct HiveSpot {
  engine::Vec2 at;
  int target = -1;  // index of the dog it hunts among LevelLayout::dogs, -1 when none of them
};

// What the strokes are made from: read off a level as it opens (dogs still pinned).
struct LevelLayout {
  std::vector<DogSpot> dogs;
  std::vector<HiveSpot> hives;
  float ink = 100;  // the budget, in stroke points
};

struct NamedStroke {
  std::string name;
  std::vector<engine::Vec2> points;  // one per sample of the finger
};

// A steady player's finger: 12.2 canvas units per sample (one sample every 1/60 s), the pace the
// hints are drawn at. A swipe is three times as quick.
constexpr float kPlayerPace = 0.122f;
constexpr float kSwipePace = 0.366f;

// Points every `spacing` along a polyline, keeping both ends.
std::vector<engine::Vec2> resample(const std::vector<engine::Vec2>& polyline, float spacing);

// Always kLazyCount strokes, in a fixed order, whatever the layout (none without a dog).
constexpr int kLazyCount = 7;
std::vector<NamedStroke> lazyStrokes(const LevelLayout& layout);

// Always kFamilySize strokes, in a fixed order (none without a dog): the same index is the same
// kind of stroke on every level, so figures compare from level to level.
constexpr int kFamilySize = 30;
std::vector<NamedStroke> familyStrokes(const LevelLayout& layout);

}  // namespace app
