// Joining a surface's crowd, taking destinations, and carrying the node along.
#include "engine/nav/nav_agent.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/nav/nav_surface.h"

namespace engine {

// Walks a node over the nearest NavSurface among its ancestors, adding one to the parent when none
// exists. Joining is delayed until the first update or destination, whichever comes first. From
// then on the surface's crowd decides the position, and lateUpdate copies it onto the node.
void NavAgent::describe(FieldVisitor& f) {
  f.field("radius", radius);
  f.field("speed", speed);
  f.field("acceleration", acceleration);
}

NavSurface* NavAgent::surface() const { return surface_.get(); }

void NavAgent::onEnable() {
  joinFailed_ = false;
  for (Node* at = node().parent(); at; at = at->parent())
    if (auto* surface = at->getComponent<NavSurface>()) {
      surface_ = surface;
      return;
    }
  if (Node* parent = node().parent()) {
    auto* surface = parent->addComponent<NavSurface>();
    surface->agentRadius = radius;  // the clearance this agent needs
    surface_ = surface;
  }
  else log::warning("nav.agent: " + node().path() + " has no parent to walk on; it stands still");
}

void NavAgent::onDisable() {
  if (NavSurface* surface = surface_.get()) surface->removeAgent(agent_);
  // Back to -1, so a later enable joins afresh instead of using a removed index.
  agent_ = -1;
}

bool NavAgent::join() {
  if (agent_ >= 0) return true;
  NavSurface* surface = surface_.get();
  if (!surface || joinFailed_) return false;
  agent_ = surface->addAgent(node().worldPosition().xy(), radius, speed, acceleration);
  // A refusal sticks until the next onEnable; otherwise update would ask again every frame.
  joinFailed_ = agent_ < 0;
  // Hands over a destination given before joining, or kept from before a disable.
  if (agent_ >= 0 && hasDestination_) surface->setDestination(agent_, destination_);
  return agent_ >= 0;
}

void NavAgent::setDestination(Vec2 world) {
  destination_ = world;
  hasDestination_ = true;
  if (join()) surface_.get()->setDestination(agent_, world);
}

// The surface is set up by the time anything updates: the level's content is in place.
void NavAgent::update() { join(); }

void NavAgent::lateUpdate() {
  NavSurface* surface = surface_.get();
  if (!surface || agent_ < 0) return;
  const Vec3 at = node().worldPosition();
  const Vec2 walked = surface->agentPosition(agent_);
  // The crowd is flat, so the node keeps its own z.
  node().setWorldPosition(Vec3{walked.x, walked.y, at.z});
}

}  // namespace engine
