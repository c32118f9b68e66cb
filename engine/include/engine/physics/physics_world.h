// The 2D physics world of an engine, on Box2D. Bodies and fixtures follow the components: a node
// with colliders and/or a RigidBody has one body (static when it has no RigidBody). Everything is
// created, changed and removed lazily at the start of a step, outside Box2D's callbacks.
// Gravity (0, -9.81); world units are Box2D metres.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collision_layers.h"

class b2World;

namespace engine {

class Engine;
class Collider;
class RigidBody;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step: bodies follow their nodes, Box2D steps, dynamic bodies move their nodes,
  // then collision-begin callbacks go to the components of both nodes.
  void step(Engine& engine, float dt);

  // The collider lying at a world point (triggers too unless excluded), or nothing.
  Collider* overlapPoint(Vec2 world, bool includeTriggers = true);
  std::vector<Collider*> overlapPointAll(Vec2 world, bool includeTriggers = true);
  // The colliders a straight segment enters on its way from `from` to `to` (triggers too unless
  // excluded); one it starts inside is not among them.
  std::vector<Collider*> overlapSegmentAll(Vec2 from, Vec2 to, bool includeTriggers = true);

  // The layer table, read from content/settings/physics.json on first use.
  const CollisionLayers& layers();
  // Index of the named layer, or -1.
  int layerIndex(std::string_view name) { return layers().index(name); }

  // The Box2D world itself, for tests and benchmarks to look into; do not change bodies through it.
  b2World& box2d();
  // What one body is doing, to the bit as Box2D keeps it: for fingerprints of a run.
  struct BodyState {
    int type = 0;  // 0 static, 1 kinematic, 2 dynamic
    bool awake = false;
    Vec2 position;
    float angle = 0;
    Vec2 velocity;
    float angularVelocity = 0;
  };
  // Every body in the world's own order (the newest first).
  std::vector<BodyState> bodyStates();
  // For benchmarks that record a world to replay it on bare Box2D: called with true just before
  // each Box2D step (every change of this step applied) and with false just after it.
  void setStepObserver(std::function<void(b2World&, bool before)> observer);

  // Components call these when they become active; the next step takes them up.
  void track(Collider& collider);
  void track(RigidBody& body);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
