// One stroke the player draws: a polyline that is drawn and is at the same time one solid body.
// It accepts world points that are neither too close to nor too far from its last point, and
// every accepted point spends one unit of the level's ink.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace engine {
class LineRenderer;
class EdgeCollider;
class RigidBody;
}  // namespace engine

// The start and end colours a stroke is drawn with.
struct LineGradient {
  engine::Color start{0.169f, 0.169f, 0.169f, 1};
  engine::Color end{0.169f, 0.169f, 0.169f, 1};
};

class Line : public engine::Component {
 public:
  ENGINE_COMPONENT(Line)

  // The nodes carrying the stroke's LineRenderer, EdgeCollider and RigidBody ("." on the template).
  engine::NodeRef lineRenderer;
  engine::NodeRef edgeCollider;
  engine::NodeRef rigidBody;
  std::vector<engine::Vec2> points;  // accepted points, world coordinates, in drawing order
  int pointCount = 0;
  float pointsMinDistance = 0.1f;
  float pointsMaxDistance = 1.0f;
  float circleColliderRadius = 0;

  void describe(engine::FieldVisitor& f) override;

  void AddPoint(engine::Vec2 p);
  engine::Vec2 GetLastPoint() const;
  void SetLineWidth(float width);
  void UsePhysics(bool on);
  void SetLineColor(const LineGradient& gradient);
  void SetPointsMinDistance(float distance);

  // The stroke's area in world units: a band of its length and width with round caps. Its body
  // weighs this times the chain's density, however many points it took.
  float area() const;

  engine::LineRenderer* renderer() const;
  engine::EdgeCollider* edge() const;
  engine::RigidBody* body() const;

  // The distance test of AddPoint: both limits belong to the accepted range, give or take
  // kDistanceTolerance (world units) of float rounding.
  static bool acceptsDistance(float d, float minDistance, float maxDistance);
  static constexpr float kDistanceTolerance = 1e-5f;

 private:
  void weigh();
  float length_ = 0;  // along the accepted points
};
