// The navigation surface of a build without Recast/Detour (a browser build whose dependency
// prefix could not have it): it knows its geometry, but builds no mesh, so its agents stand still,
// as they do when a mesh cannot be built.
#include "engine/nav/nav_surface.h"

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {

struct NavSurface::Crowd {};

NavSurface::NavSurface() = default;
NavSurface::~NavSurface() = default;

NavMesh* NavSurface::mesh() { return nullptr; }

bool NavSurface::ensureBuilt() {
  if (!failed_)
    log::warning("nav.build: " + node().path() + ": this build has no navigation library; its agents stand still");
  failed_ = true;
  return false;
}

int NavSurface::addAgent(Vec2, float, float, float) { return ensureBuilt() ? 0 : -1; }
void NavSurface::removeAgent(int) {}
void NavSurface::setDestination(int, Vec2) {}
Vec2 NavSurface::agentPosition(int) const { return {0, 0}; }
void NavSurface::stepCrowd(float) {}
void NavSurface::update() {}

}  // namespace engine
