// Geometry of each collider shape, scaled from node units into the body's frame.
#include "engine/physics/colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/shapes.h"

namespace engine {
namespace {

// Turns each collider kind's fields into Box2D shapes and tells when those fields have changed.
// buildShapes applies the given scale and hands the result to the add functions, which append to
// the caller's list. rememberGeometry copies the unscaled fields, and geometryChangedSinceBuild
// compares against those copies, so a change of scale alone goes unnoticed here. The edge collider
// can also append just the pieces for points added at its end.
Vec2 scaled(Vec2 v, Vec2 scale) { return {v.x * scale.x, v.y * scale.y}; }
// Round shapes cannot stretch: they take the larger of the two scales.
float roundScale(Vec2 scale) { return std::max(std::fabs(scale.x), std::fabs(scale.y)); }

std::vector<Vec2> scaled(const std::vector<Vec2>& points, Vec2 scale) {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (Vec2 p : points) out.push_back(scaled(p, scale));
  return out;
}

}  // namespace

void CircleCollider::describe(FieldVisitor& f) {
  Collider::describe(f);
  f.field("radius", radius_);
  f.field("offset", offset_);
}

void CircleCollider::buildShapes(Vec2 scale, ShapeList& out) const {
  // With scale (2, -3), offset (1, 1) becomes (2, -3) and radius 0.5 becomes 0.5 * 3 = 1.5. The
  // absolute value in roundScale keeps a mirrored node from producing a negative radius, which
  // addCircle would drop.
  addCircle(out, scaled(offset_, scale), radius_ * roundScale(scale));
}

bool CircleCollider::geometryChangedSinceBuild() const {
  return !same(radius_, builtRadius_) || !same(offset_, builtOffset_);
}

void CircleCollider::rememberGeometry() {
  builtRadius_ = radius_;
  builtOffset_ = offset_;
}

void BoxCollider::describe(FieldVisitor& f) {
  Collider::describe(f);
  f.field("size", size_);
  f.field("offset", offset_);
}

void BoxCollider::buildShapes(Vec2 scale, ShapeList& out) const {
  // A mirrored node gives a negative size here; addBox takes its absolute value.
  addBox(out, scaled(offset_, scale), scaled(size_, scale));
}

bool BoxCollider::geometryChangedSinceBuild() const {
  return !same(size_, builtSize_) || !same(offset_, builtOffset_);
}

void BoxCollider::rememberGeometry() {
  builtSize_ = size_;
  builtOffset_ = offset_;
}

void PolygonCollider::describe(FieldVisitor& f) {
  Collider::describe(f);
  f.field("points", points_);
}

void PolygonCollider::buildShapes(Vec2 scale, ShapeList& out) const {
  addPolygon(out, scaled(points_, scale));
}

bool PolygonCollider::geometryChangedSinceBuild() const { return !same(points_, builtPoints_); }

void PolygonCollider::rememberGeometry() { builtPoints_ = points_; }

void EdgeCollider::describe(FieldVisitor& f) {
  Collider::describe(f);
  f.field("points", points_);
  f.field("edgeRadius", edgeRadius_);
  f.field("roundJoints", roundJoints_);
}

void EdgeCollider::buildShapes(Vec2 scale, ShapeList& out) const {
  addPolyline(out, scaled(points_, scale), edgeRadius_ * roundScale(scale), 0, roundJoints_);
}

bool EdgeCollider::geometryChangedSinceBuild() const {
  return !same(edgeRadius_, builtEdgeRadius_) || roundJoints_ != builtRoundJoints_ || !same(points_, builtPoints_);
}

// Succeeds only if the built points are an unchanged, non-empty prefix of a longer list; on false,
// out is untouched. With 3 points built and 5 now, it appends segments 2-3 and 3-4, plus circles
// at 3 and 4 if joints are round. The scale is not compared, so it must be the one the existing
// shapes were built with.
bool EdgeCollider::addedGeometryOnly(Vec2 scale, ShapeList& out) const {
  size_t built = builtPoints_.size();
  if (!same(edgeRadius_, builtEdgeRadius_) || roundJoints_ != builtRoundJoints_ || built == 0 ||
      points_.size() <= built)
    return false;
  for (size_t i = 0; i < built; ++i)
    if (!same(points_[i], builtPoints_[i])) return false;
  addPolyline(out, scaled(points_, scale), edgeRadius_ * roundScale(scale), built, roundJoints_);
  return true;
}

void EdgeCollider::rememberGeometry() {
  builtPoints_ = points_;
  builtEdgeRadius_ = edgeRadius_;
  builtRoundJoints_ = roundJoints_;
}

}  // namespace engine
