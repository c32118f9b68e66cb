// The stroke: point acceptance, ink spending and keeping the drawn line and its colliders together.
#include "level/Line.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "foundation/scene_lookup.h"
#include "foundation/scene_names.h"
#include "level/level.h"
#include "level/level_screens.h"

namespace {

template <class T>
T* componentOn(const engine::NodeRef& holder) {
  engine::Node* node = holder.get();
  return node ? node->getComponent<T>() : nullptr;
}

}  // namespace

void Line::describe(engine::FieldVisitor& f) {
  f.field("lineRenderer", lineRenderer);
  f.field("edgeCollider", edgeCollider);
  f.field("rigidBody", rigidBody);
  f.field("points", points);
  f.field("pointCount", pointCount);
  f.field("pointsMinDistance", pointsMinDistance);
  f.field("pointsMaxDistance", pointsMaxDistance);
  f.field("circleColliderRadius", circleColliderRadius);
}

engine::LineRenderer* Line::renderer() const { return componentOn<engine::LineRenderer>(lineRenderer); }
engine::EdgeCollider* Line::edge() const { return componentOn<engine::EdgeCollider>(edgeCollider); }
engine::RigidBody* Line::body() const { return componentOn<engine::RigidBody>(rigidBody); }

bool Line::acceptsDistance(float d, float minDistance, float maxDistance) {
  // A finger that moves exactly one limit between samples arrives through screen pixels and
  // back, a few millionths off: those steps still count as on the limit.
  return d >= minDistance - kDistanceTolerance && d <= maxDistance + kDistanceTolerance;
}

void Line::AddPoint(engine::Vec2 p) {
  level* current = level::current(engine(), "line.addPoint");
  if (!current) return;
  if (current->dqsyylNum <= 0) return;
  if (pointCount > 0 && !acceptsDistance(engine::distance(p, GetLastPoint()), pointsMinDistance, pointsMaxDistance))
    return;

  points.push_back(p);
  pointCount = static_cast<int>(points.size());

  auto* circle = node().addComponent<engine::CircleCollider>();
  circle->setOffset(p);
  circle->setRadius(circleColliderRadius);
  // The joints touch things like the chain the template tuned; they weigh nothing, as the chain
  // already has a round joint at every point and the weight is set from the length below.
  circle->setDensity(0);
  if (engine::EdgeCollider* chain = edge()) {
    circle->setFriction(chain->friction());
    circle->setBounciness(chain->bounciness());
  }
  if (engine::LineRenderer* line = renderer()) {
    line->points.resize(static_cast<size_t>(pointCount));
    line->points.back() = p;
  }
  if (pointCount >= 2) {
    length_ += engine::distance(points[points.size() - 2], p);
    if (engine::EdgeCollider* chain = edge()) chain->setPoints(points);
  }
  weigh();

  current->dqsyylNum -= 1;
  // The HUD may end the stroke from inside this call when the ink is gone.
  if (LevelHud* hud = componentAt<LevelHud>(engine(), scene_names::kLevelHud, "line.addPoint", "node_guanQiaUI"))
    hud->showInkLeft(current->dqsyylNum / current->csylNum);
}

engine::Vec2 Line::GetLastPoint() const {
  engine::LineRenderer* line = renderer();
  if (line && pointCount > 0 && static_cast<size_t>(pointCount) <= line->points.size())
    return line->points[static_cast<size_t>(pointCount - 1)];
  return points.empty() ? engine::Vec2{} : points.back();
}

void Line::SetLineWidth(float width) {
  if (engine::LineRenderer* line = renderer()) line->width = width;
  circleColliderRadius = width * 0.5f;
  if (engine::EdgeCollider* chain = edge()) chain->setEdgeRadius(width * 0.5f);
  weigh();
}

float Line::area() const {
  if (pointCount == 0) return 0;
  const float r = circleColliderRadius;
  return length_ * 2 * r + engine::kPi * r * r;
}

// The colliders overlap at every joint, so what their densities add up to grows with the number
// of points: a slowly drawn stroke would weigh twice a quick one. The body's mass is set from
// the stroke's own area instead; the colliders still give where the weight sits.
void Line::weigh() {
  engine::RigidBody* rb = body();
  engine::EdgeCollider* chain = edge();
  if (!rb || !chain || area() <= 0) return;
  rb->setUseAutoMass(false);
  rb->setMass(chain->density() * area());
}

void Line::UsePhysics(bool on) {
  if (engine::RigidBody* rb = body()) rb->setBodyType(on ? engine::BodyType::Dynamic : engine::BodyType::Kinematic);
}

void Line::SetLineColor(const LineGradient& gradient) {
  if (engine::LineRenderer* line = renderer()) {
    line->startColor = gradient.start;
    line->endColor = gradient.end;
  }
}

void Line::SetPointsMinDistance(float distance) { pointsMinDistance = distance; }
