// The shuttle's motion, its reversals and the bodies that let it push.
#include "actors/MoveUpDown.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

// awake prepares the bodies, start sets a repeating timer, and update adds velocity times the
// frame's time to the node's world position. The timer only flips the sign of velocity: at 1 unit
// a second and 1.5 seconds the node goes about 1.5 units out and the same back.
void MoveUpDown::describe(engine::FieldVisitor& f) {
  f.field("velocity", velocity);
  f.field("interval", interval);
}

void MoveUpDown::awake() { rideOnKinematicBodies(node()); }

void MoveUpDown::rideOnKinematicBodies(engine::Node& at) {
  engine::RigidBody* body = at.getComponent<engine::RigidBody>();
  // A dynamic body on a child moves by physics, not with the shuttle; leave it and its subtree.
  if (body && body->bodyType() == engine::BodyType::Dynamic && &at != &node()) return;
  // A collider without a body gets one here so that it can follow its node; a node with neither
  // gets nothing, but its children are still visited.
  if (!body && at.getComponent<engine::Collider>()) body = at.addComponent<engine::RigidBody>();
  if (body) {
    if (body->bodyType() == engine::BodyType::Dynamic)
      engine::log::warning("shuttle.awake: " + at.path() + " has a dynamic body; the shuttle drives it as kinematic");
    body->setBodyType(engine::BodyType::Kinematic);
    body->setFollowNode(true);
  }
  for (const auto& child : at.children()) rideOnKinematicBodies(*child);
}

void MoveUpDown::start() {
  // Negated so that a NaN interval is reported as well.
  if (!(interval > 0))
    engine::log::warning("shuttle.start: " + node().path() + " has interval " + std::to_string(interval) +
                         "; it reverses every frame");
  invokeRepeating(interval, interval, [this] { ChangeDir(); });
}

void MoveUpDown::update() {
  const float dt = static_cast<float>(engine().time().deltaTime);
  const engine::Vec3 at = node().worldPosition();
  node().setWorldPosition(engine::Vec3{at.x + velocity.x * dt, at.y + velocity.y * dt, at.z});
}

void MoveUpDown::ChangeDir() { velocity = -velocity; }
