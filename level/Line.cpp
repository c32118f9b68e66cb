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
  return d >= minDistance && d <= maxDistance;
}

void Line::AddPoint(engine::Vec2 p) {
  level* current = level::current("line.addPoint");
  if (!current) return;
  if (current->dqsyylNum <= 0) return;
  if (pointCount > 0 && !acceptsDistance(engine::distance(p, GetLastPoint()), pointsMinDistance, pointsMaxDistance))
    return;

  points.push_back(p);
  pointCount = static_cast<int>(points.size());

  auto* circle = node().addComponent<engine::CircleCollider>();
  circle->setOffset(p);
  circle->setRadius(circleColliderRadius);
  // The joints are part of the same body: same material as the chain the template tuned.
  if (engine::EdgeCollider* chain = edge()) {
    circle->setDensity(chain->density());
    circle->setFriction(chain->friction());
    circle->setBounciness(chain->bounciness());
  }
  if (engine::LineRenderer* line = renderer()) {
    line->points.resize(static_cast<size_t>(pointCount));
    line->points.back() = p;
  }
  if (pointCount >= 2) {
    if (engine::EdgeCollider* chain = edge()) chain->setPoints(points);
  }

  current->dqsyylNum -= 1;
  // The HUD may end the stroke from inside this call when the ink is gone.
  if (LevelHud* hud = componentAt<LevelHud>(scene_names::kLevelHud, "line.addPoint", "node_guanQiaUI"))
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
