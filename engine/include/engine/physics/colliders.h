// The collider shapes: circle, box, polygon and a thick polyline (edge). Each keeps a copy of the
// geometry its fixtures were last built from, so edits by code or by the runner are picked up.
#pragma once

#include <vector>

#include "engine/core/registry.h"
#include "engine/physics/collider.h"

namespace engine {

class CircleCollider : public Collider {
 public:
  ENGINE_COMPONENT(CircleCollider)
  float radius() const { return radius_; }
  void setRadius(float radius) { radius_ = radius; noteEdit(); }
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset) { offset_ = offset; noteEdit(); }
  void describe(FieldVisitor& f) override;
  void buildShapes(Vec2 scale, ShapeList& out) const override;

 protected:
  bool geometryChangedSinceBuild() const override;
  void rememberGeometry() override;

 private:
  float radius_ = 0.5f;
  Vec2 offset_{0, 0};
  float builtRadius_ = 0;
  Vec2 builtOffset_{0, 0};
};

class BoxCollider : public Collider {
 public:
  ENGINE_COMPONENT(BoxCollider)
  Vec2 size() const { return size_; }
  void setSize(Vec2 size) { size_ = size; noteEdit(); }
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset) { offset_ = offset; noteEdit(); }
  void describe(FieldVisitor& f) override;
  void buildShapes(Vec2 scale, ShapeList& out) const override;

 protected:
  bool geometryChangedSinceBuild() const override;
  void rememberGeometry() override;

 private:
  Vec2 size_{1, 1};
  Vec2 offset_{0, 0};
  Vec2 builtSize_{0, 0};
  Vec2 builtOffset_{0, 0};
};

class PolygonCollider : public Collider {
 public:
  ENGINE_COMPONENT(PolygonCollider)
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points) { points_ = std::move(points); noteEdit(); }
  void describe(FieldVisitor& f) override;
  void buildShapes(Vec2 scale, ShapeList& out) const override;

 protected:
  bool geometryChangedSinceBuild() const override;
  void rememberGeometry() override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  std::vector<Vec2> builtPoints_;
};

// A polyline that collides as a thick line of half-thickness edgeRadius.
class EdgeCollider : public Collider {
 public:
  ENGINE_COMPONENT(EdgeCollider)
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points) { points_ = std::move(points); noteEdit(); }
  float edgeRadius() const { return edgeRadius_; }
  void setEdgeRadius(float radius) { edgeRadius_ = radius; noteEdit(); }
  // A thick chain is rounded by a circle at each point, unless something else rounds it there
  // (the stroke has a circle collider of the same radius at every point).
  bool roundJoints() const { return roundJoints_; }
  void setRoundJoints(bool round) { roundJoints_ = round; noteEdit(); }
  void describe(FieldVisitor& f) override;
  void buildShapes(Vec2 scale, ShapeList& out) const override;

 protected:
  bool geometryChangedSinceBuild() const override;
  void rememberGeometry() override;
  bool addedGeometryOnly(Vec2 scale, ShapeList& out) const override;

 private:
  std::vector<Vec2> points_;
  float edgeRadius_ = 0;
  bool roundJoints_ = true;
  std::vector<Vec2> builtPoints_;
  float builtEdgeRadius_ = 0;
  bool builtRoundJoints_ = true;
};

}  // namespace engine
