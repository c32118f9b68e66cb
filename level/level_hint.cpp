// The hint's dotted stroke: dots laid along the hint's points the first time the hint is shown.
#include "level/level_hint.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"

void level_hint::describe(engine::FieldVisitor& f) {
  f.field("points", points);
  f.field("dotSpacing", dotSpacing);
  f.field("dotSize", dotSize);
}

std::vector<engine::Vec2> level_hint::dotsAlong(const std::vector<engine::Vec2>& polyline, float spacing) {
  std::vector<engine::Vec2> dots;
  if (polyline.empty()) return dots;
  dots.push_back(polyline.front());
  if (!(spacing > 0)) return dots;
  float carried = 0;  // length walked since the last dot
  for (size_t i = 1; i < polyline.size(); ++i) {
    engine::Vec2 a = polyline[i - 1], b = polyline[i];
    float dx = b.x - a.x, dy = b.y - a.y;
    float length = std::sqrt(dx * dx + dy * dy);
    float along = spacing - carried;
    while (along <= length) {
      dots.push_back({a.x + dx * along / length, a.y + dy * along / length});
      along += spacing;
    }
    carried = length - (along - spacing);
  }
  // The stroke's end is always marked, unless a dot already sits almost on it.
  engine::Vec2 last = dots.back(), end = polyline.back();
  if (std::hypot(end.x - last.x, end.y - last.y) > spacing * 0.35f) dots.push_back(end);
  return dots;
}

void level_hint::onEnable() {
  if (built_) return;
  built_ = true;
  if (points.size() < 2) {
    engine::log::warning("level_hint.show: " + node().path() + " has fewer than 2 points; nothing to show");
    return;
  }
  engine::Vec2 scale = node().worldScale();
  if (scale.x == 0 || scale.y == 0) {
    engine::log::warning("level_hint.show: " + node().path() + " has a zero scale; no dots");
    return;
  }
  engine::Vec2 size{dotSize / std::fabs(scale.x), dotSize / std::fabs(scale.y)};
  for (engine::Vec2 at : dotsAlong(points, dotSpacing)) {
    engine::Node* dot = engine().createNode("dot", &node());
    dot->setLocalPosition(node().worldToLocal(at));
    auto* sprite = dot->addComponent<engine::Sprite>();
    sprite->setPicture(kDotPicture);
    sprite->size = size;
  }
}
