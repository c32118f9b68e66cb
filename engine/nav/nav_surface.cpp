// Gathering a surface's static geometry, building its mesh, and driving its crowd.
#include "engine/nav/nav_surface.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

// Steers agents over a mesh cut around the static outlines below the surface's node. Nothing is
// built up front: the first addAgent makes mesh and crowd through ensureBuilt, and later calls
// share them in crowd_. Destinations are then set by agent index, update advances the crowd by the
// frame time, and agentPosition reads the result. Until a build succeeds, agentPosition gives a
// zero vector and the other agent calls do nothing.
struct NavSurface::Crowd {
  std::unique_ptr<NavMesh> mesh;
  dtCrowd* crowd = dtAllocCrowd();
  // This runs before the members are destroyed, so the crowd is freed while the mesh it was
  // started on still exists.
  ~Crowd() { dtFreeCrowd(crowd); }
};

NavSurface::NavSurface() = default;
NavSurface::~NavSurface() = default;

NavMesh* NavSurface::mesh() { return crowd_ ? crowd_->mesh.get() : nullptr; }

bool NavSurface::ensureBuilt() {
  if (crowd_) return true;
  // A failed build is not tried again, so its warning is logged once.
  if (failed_) return false;
  const Camera& camera = engine().camera();
  // The mesh spans only the camera's view at build time: a 20 by 10 view at (0, 0) gives (-10, -5)
  // to (10, 5).
  const Vec2 half = camera.viewSize * 0.5f;
  std::string error;
  NavMeshSettings settings{cellSize, agentRadius};
  auto made = std::make_unique<Crowd>();
  made->mesh = NavMesh::build(staticOutlines(), camera.position - half, camera.position + half, settings, error);
  // The mesh is tested first because init dereferences it.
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
  // Detour's ground is the x-z plane, so world y goes in the third slot.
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
  // The search can succeed yet find nothing, leaving ref at 0; the agent then keeps its earlier
  // target.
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
