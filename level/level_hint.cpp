// The hint's dotted stroke: dots laid along the hint's points the first time the hint is shown.
#include "level/level_hint.h"

#include <algorithm>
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

// Lengths in double: the differences of two far-apart floats stay finite.
double level_hint::lengthOf(const std::vector<engine::Vec2>& polyline) {
  double total = 0;
  for (size_t i = 1; i < polyline.size(); ++i)
    total += std::hypot(double(polyline[i].x) - polyline[i - 1].x, double(polyline[i].y) - polyline[i - 1].y);
  return total;
}

std::vector<engine::Vec2> level_hint::dotsAlong(const std::vector<engine::Vec2>& polyline, float spacing) {
  std::vector<engine::Vec2> dots;
  if (polyline.empty()) return dots;
  dots.push_back(polyline.front());
  if (!(spacing > 0)) return dots;
  // The first and last dots are always there; the rest share the stroke at spacing or wider.
  const double step = std::max<double>(spacing, lengthOf(polyline) / double(kMaxDots - 2));
  double carried = 0;  // length walked since the last dot
  for (size_t i = 1; i < polyline.size(); ++i) {
    engine::Vec2 a = polyline[i - 1], b = polyline[i];
    double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    double length = std::hypot(dx, dy);
    double along = step - carried;
    while (along <= length && dots.size() < kMaxDots - 1) {
      dots.push_back({float(a.x + dx * along / length), float(a.y + dy * along / length)});
      along += step;
    }
    carried = length - (along - step);
  }
  // The stroke's end is always marked, unless a dot already sits almost on it.
  engine::Vec2 last = dots.back(), end = polyline.back();
  if (std::hypot(double(end.x) - last.x, double(end.y) - last.y) > step * 0.35) dots.push_back(end);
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
  if (lengthOf(points) / dotSpacing > double(kMaxDots - 2))
    engine::log::warning("level_hint.show: " + node().path() + ": a dot every " + std::to_string(dotSpacing) +
                         " would take more than " + std::to_string(kMaxDots) + " dots; spaced wider");
  engine::Vec2 size{dotSize / std::fabs(scale.x), dotSize / std::fabs(scale.y)};
  for (engine::Vec2 at : dotsAlong(points, dotSpacing)) {
    engine::Node* dot = engine().createNode("dot", &node());
    dot->setLocalPosition(node().worldToLocal(at));
    auto* sprite = dot->addComponent<engine::Sprite>();
    sprite->setPicture(kDotPicture);
    sprite->size = size;
  }
}
