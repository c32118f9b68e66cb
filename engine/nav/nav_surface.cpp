// Gathering a surface's static geometry, building its mesh, and driving its crowd.
#include "engine/nav/nav_surface.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shapes.h"

namespace engine {
namespace {

constexpr int kCircleSides = 16;

void outlinesOf(const Shape& shape, const Affine& pose, std::vector<std::vector<Vec2>>& out) {
  const float angle = pose.rotationDeg();
  const Vec2 origin{pose.tx, pose.ty};
  auto world = [&](float x, float y) { return origin + rotate({x, y}, angle); };
  std::vector<Vec2> outline;
  if (auto* circle = std::get_if<b2CircleShape>(&shape)) {
    for (int i = 0; i < kCircleSides; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / kCircleSides;
      outline.push_back(world(circle->m_p.x + circle->m_radius * std::cos(a), circle->m_p.y + circle->m_radius * std::sin(a)));
    }
  } else if (auto* polygon = std::get_if<b2PolygonShape>(&shape)) {
    for (int i = 0; i < polygon->m_count; ++i) outline.push_back(world(polygon->m_vertices[i].x, polygon->m_vertices[i].y));
  } else if (auto* edge = std::get_if<b2EdgeShape>(&shape)) {
    // A line without thickness still blocks the way: a sliver one hundredth of a unit wide.
    const Vec2 a = world(edge->m_vertex1.x, edge->m_vertex1.y), b = world(edge->m_vertex2.x, edge->m_vertex2.y);
    const Vec2 along = (b - a).normalized();
    const Vec2 side = Vec2{-along.y, along.x} * 0.005f;
    outline = {a - side, b - side, b + side, a + side};
  }
  if (outline.size() >= 3) out.push_back(std::move(outline));
}

void collect(const Node& node, std::vector<std::vector<Vec2>>& out) {
  if (!node.activeInHierarchy()) return;
  if (!node.getComponent<RigidBody>()) {
    for (const auto& component : node.components()) {
      auto* collider = dynamic_cast<const Collider*>(component.get());
      if (!collider || !collider->enabled() || collider->isTrigger()) continue;
      ShapeList shapes;
      collider->buildShapes(node.worldScale(), shapes);
      const Affine pose = node.worldMatrix();
      for (const Shape& shape : shapes.shapes) outlinesOf(shape, pose, out);
    }
  }
  for (const auto& child : node.children()) collect(*child, out);
}

}  // namespace

struct NavSurface::Crowd {
  std::unique_ptr<NavMesh> mesh;
  dtCrowd* crowd = dtAllocCrowd();
  ~Crowd() { dtFreeCrowd(crowd); }
};

NavSurface::NavSurface() = default;
NavSurface::~NavSurface() = default;

NavMesh* NavSurface::mesh() { return crowd_ ? crowd_->mesh.get() : nullptr; }

void NavSurface::describe(FieldVisitor& f) {
  f.field("cellSize", cellSize);
  f.field("agentRadius", agentRadius);
  f.field("maxAgents", maxAgents);
}

std::vector<std::vector<Vec2>> NavSurface::staticOutlines() const {
  std::vector<std::vector<Vec2>> out;
  collect(node(), out);
  return out;
}

bool NavSurface::ensureBuilt() {
  if (crowd_) return true;
  if (failed_) return false;
  const Camera& camera = engine().camera();
  const Vec2 half = camera.viewSize * 0.5f;
  std::string error;
  NavMeshSettings settings{cellSize, agentRadius};
  auto made = std::make_unique<Crowd>();
  made->mesh = NavMesh::build(staticOutlines(), camera.position - half, camera.position + half, settings, error);
  if (!made->mesh || !made->crowd ||
      !made->crowd->init(std::max(1, maxAgents), std::fmax(agentRadius, 0.01f), &made->mesh->detour())) {
    log::warning("nav.build: " + node().path() + ": " + (error.empty() ? "the crowd would not start" : error) +
                 "; its agents stand still");
    failed_ = true;
    return false;
  }
  crowd_ = std::move(made);
  return true;
}

int NavSurface::addAgent(Vec2 at, float radius, float speed, float acceleration) {
  if (!ensureBuilt()) return -1;
  Vec2 start = at;
  crowd_->mesh->nearest(at, start, 2.0f);
  dtCrowdAgentParams params{};
  params.radius = radius;
  params.height = 1.0f;
  params.maxAcceleration = acceleration;
  params.maxSpeed = speed;
  params.collisionQueryRange = radius * 8;
  params.pathOptimizationRange = radius * 30;
  params.separationWeight = 1;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = 0;
  const float pos[3] = {start.x, 0, start.y};
  const int agent = crowd_->crowd->addAgent(pos, &params);
  if (agent < 0) log::warning("nav.agent: " + node().path() + " has no room for another agent");
  return agent;
}

void NavSurface::removeAgent(int agent) {
  if (crowd_ && agent >= 0) crowd_->crowd->removeAgent(agent);
}

void NavSurface::setDestination(int agent, Vec2 to) {
  if (!crowd_ || agent < 0) return;
  const float centre[3] = {to.x, 0, to.y};
  const float extents[3] = {2.0f, 0.5f, 2.0f};
  dtPolyRef ref = 0;
  float at[3];
  // A point off the mesh (the finger over a wall) sends the agent to the nearest open place.
  dtCrowd& crowd = *crowd_->crowd;
  if (dtStatusFailed(crowd.getNavMeshQuery()->findNearestPoly(centre, extents, crowd.getFilter(0), &ref, at)) || !ref)
    return;
  crowd.requestMoveTarget(agent, ref, at);
}

Vec2 NavSurface::agentPosition(int agent) const {
  if (!crowd_ || agent < 0) return {};
  const dtCrowdAgent* a = crowd_->crowd->getAgent(agent);
  return a ? Vec2{a->npos[0], a->npos[2]} : Vec2{};
}

void NavSurface::stepCrowd(float dt) {
  if (crowd_ && dt > 0) crowd_->crowd->update(dt, nullptr);
}

void NavSurface::update() { stepCrowd(static_cast<float>(engine().time().deltaTime)); }

}  // namespace engine
