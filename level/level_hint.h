// The level's hint: a dotted suggested stroke. Its points, in world units, are the stroke that
// proves the level can be won; the level checker and the headless demo draw exactly these.
#pragma once

#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

class level_hint : public engine::Component {
 public:
  ENGINE_COMPONENT(level_hint)

  std::vector<engine::Vec2> points;  // world units, in drawing order
  float dotSpacing = 0.3f;           // world units between two dots along the stroke
  float dotSize = 0.28f;             // world units

  static constexpr const char* kDotPicture = "Img/level/hint_dot";
  // Each dot is a node: a long hint or a tiny spacing must not build without bound.
  static constexpr size_t kMaxDots = 400;

  // Positions of the dots along the polyline: its first point, then one every spacing, then its
  // last point; nothing for an empty polyline. Never more than kMaxDots: a spacing that would
  // give more is widened to fit the whole stroke.
  static std::vector<engine::Vec2> dotsAlong(const std::vector<engine::Vec2>& polyline, float spacing);
  static double lengthOf(const std::vector<engine::Vec2>& polyline);

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;

 private:
  bool built_ = false;
};
