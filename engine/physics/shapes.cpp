// Shape construction with the checks Box2D's own asserts would otherwise make fatal.
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Box2D welds points closer than half a slop and asserts on a polygon whose hull collapses.
constexpr float kMinEdge = b2_linearSlop;
// The shortest box side or polyline segment accepted, twice the polygon edge limit.
constexpr float kMinSegment = 2.0f * b2_linearSlop;
constexpr float kMinDoubleArea = b2_linearSlop * b2_linearSlop;

b2Vec2 b2(Vec2 v) { return {v.x, v.y}; }

// Positive for counter-clockwise outlines, negative for clockwise. The unit square (0,0), (1,0),
// (1,1), (0,1) sums to 0 + 1 + 1 + 0 = 2, twice its area.
float signedDoubleArea(const std::vector<Vec2>& p) {
  float area = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) area += cross(p[i], p[(i + 1) % n]);
  return area;
}

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Consecutive points closer than Box2D's weld distance collapse into one.
std::vector<Vec2> withoutNearDuplicates(const std::vector<Vec2>& points) {
  std::vector<Vec2> out;
  for (Vec2 p : points) {
    if (!finite(p)) continue;
    // Distance is measured from the last point kept, not the last one read. With a slop of 0.005,
    // points at 0, 0.003 and 0.006 keep the first and third.
    if (out.empty() || distance(out.back(), p) >= kMinEdge) out.push_back(p);
  }
  while (out.size() > 1 && distance(out.front(), out.back()) < kMinEdge) out.pop_back();
  return out;
}

// A vertex on the line through its neighbours adds nothing and would leave a flat ear.
std::vector<Vec2> withoutCollinear(std::vector<Vec2> p) {
  for (size_t i = 0; p.size() >= 3 && i < p.size();) {
    size_t n = p.size();
    Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
    if (std::fabs(cross(b - a, c - b)) < kMinDoubleArea) {
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
      // Removing a vertex changes the corners beside it, so the check starts over.
      i = 0;
    } else {
      ++i;
    }
  }
  return p;
}

bool isConvexCcw(const std::vector<Vec2>& p) {
  for (size_t i = 0, n = p.size(); i < n; ++i)
    if (cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) <= 0) return false;
  return true;
}

// Needs at most b2_maxPolygonVertices points, the room in v. addPolygon checks this for whole
// outlines, and triangulation passes triangles.
void addConvex(ShapeList& out, const std::vector<Vec2>& p) {
  if (p.size() < 3 || std::fabs(signedDoubleArea(p)) < kMinDoubleArea) {
    ++out.dropped;
    return;
  }
  // Checked again because the diagonal that cuts off an ear can be short even when every edge of
  // the outline was long enough.
  for (size_t i = 0, n = p.size(); i < n; ++i)
    if (distance(p[i], p[(i + 1) % n]) < kMinEdge) {
      ++out.dropped;
      return;
    }
  b2Vec2 v[b2_maxPolygonVertices];
  for (size_t i = 0; i < p.size(); ++i) v[i] = b2(p[i]);
  b2PolygonShape shape;
  shape.Set(v, static_cast<int32>(p.size()));
  out.shapes.emplace_back(shape);
}

bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Expects a counter-clockwise triangle. Points on its border count as inside, so a vertex
  // touching a candidate ear blocks it.
  return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon into triangles.
void addTriangulated(ShapeList& out, std::vector<Vec2> p) {
  while (p.size() > 3) {
    size_t n = p.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      // A reflex or straight corner cannot be an ear.
      if (cross(b - a, c - b) <= 0) continue;
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        empty = !inTriangle(p[j], a, b, c);
      }
      if (!empty) continue;
      // The vertex goes even if addConvex drops this triangle, so each pass shortens the outline.
      // A concave pentagon loses two ears and leaves one triangle, three pieces in all.
      addConvex(out, {a, b, c});
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) {  // self-intersecting outline: no ear left to cut
      // Ears already cut stay in the list; the remainder counts as one dropped piece.
      ++out.dropped;
      return;
    }
  }
  addConvex(out, p);
}

}  // namespace

void addCircle(ShapeList& out, Vec2 center, float radius) {
  if (!finite(center) || !std::isfinite(radius) || radius <= 0) {
    ++out.dropped;
    return;
  }
  b2CircleShape shape;
  shape.m_p = b2(center);
  shape.m_radius = radius;
  out.shapes.emplace_back(shape);
}

void addBox(ShapeList& out, Vec2 center, Vec2 size) {
  // Mirroring makes a size negative; (-2, 1) is built as 2 by 1.
  float w = std::fabs(size.x), h = std::fabs(size.y);
  if (!finite(center) || !std::isfinite(w) || !std::isfinite(h) || w < kMinSegment || h < kMinSegment) {
    ++out.dropped;
    return;
  }
  b2PolygonShape shape;
  shape.SetAsBox(w / 2, h / 2, b2(center), 0);
  out.shapes.emplace_back(shape);
}

void addPolygon(ShapeList& out, const std::vector<Vec2>& points) {
  std::vector<Vec2> p = withoutCollinear(withoutNearDuplicates(points));
  if (p.size() < 3) {
    ++out.dropped;
    return;
  }
  // The convexity and ear tests both assume counter-clockwise order.
  if (signedDoubleArea(p) < 0) std::reverse(p.begin(), p.end());
  if (p.size() <= static_cast<size_t>(b2_maxPolygonVertices) && isConvexCcw(p))
    addConvex(out, p);
  else
    addTriangulated(out, std::move(p));
}

void addPolyline(ShapeList& out, const std::vector<Vec2>& points, float radius, size_t firstNew, bool roundJoints) {
  // A radius that is not finite or is below the slop gives edges instead of boxes and circles.
  bool thick = std::isfinite(radius) && radius >= b2_linearSlop;
  if (thick && roundJoints)
    for (size_t i = firstNew; i < points.size(); ++i)
      if (finite(points[i])) addCircle(out, points[i], radius);
  // Segment i joins points i - 1 and i, so the loop cannot start below 1. Starting at firstNew
  // includes the segment that links the old end to the first new point.
  for (size_t i = std::max<size_t>(firstNew, 1); i < points.size(); ++i) {
    Vec2 a = points[i - 1], b = points[i];
    float length = distance(a, b);
    if (!finite(a) || !finite(b) || length < kMinSegment) {
      ++out.dropped;
      continue;
    }
    if (thick) {
      b2PolygonShape box;
      Vec2 mid = (a + b) * 0.5f;
      // SetAsBox takes half extents. From (0,0) to (3,4) with radius 0.5, the box is centred on
      // (1.5, 2), with half length 2.5, half width 0.5 and an angle of about 0.927 radians.
      box.SetAsBox(length / 2, radius, b2(mid), std::atan2(b.y - a.y, b.x - a.x));
      out.shapes.emplace_back(box);
    } else {
      b2EdgeShape edge;
      edge.SetTwoSided(b2(a), b2(b));
      out.shapes.emplace_back(edge);
    }
  }
}

}  // namespace engine
