// Turning collider geometry into Box2D shapes that Box2D accepts. Debian's Box2D has its asserts
// on, so anything it would abort on (degenerate polygons, slivers, too many vertices) is filtered
// or split here, and what had to be dropped is counted for the caller's log line.
#pragma once

#include <variant>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/math.h"

namespace engine {

using Shape = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;

inline const b2Shape& shapeOf(const Shape& shape) {
  return std::visit([](const auto& s) -> const b2Shape& { return s; }, shape);
}

struct ShapeList {
  std::vector<Shape> shapes;
  int dropped = 0;  // pieces too small or malformed to give Box2D
};

void addCircle(ShapeList& out, Vec2 center, float radius);
void addBox(ShapeList& out, Vec2 center, Vec2 size);
// Any simple polygon, convex or not, in either winding: split into convex pieces when needed.
void addPolygon(ShapeList& out, const std::vector<Vec2>& points);
// A polyline of the given half-thickness: a circle at each point and an oriented box per segment.
// Without thickness it becomes two-sided edges, which collide but carry no mass. With firstNew,
// only the pieces of points from that index on (and of the segments reaching them) are added,
// for a polyline that grew at its end.
// roundJoints false leaves out the circles at the points (a stroke puts its own collider there).
void addPolyline(ShapeList& out, const std::vector<Vec2>& points, float radius, size_t firstNew = 0,
                 bool roundJoints = true);

}  // namespace engine
