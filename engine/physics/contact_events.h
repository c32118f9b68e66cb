// Box2D's contact callbacks for the world: the layer matrix decides which fixtures may touch, and
// the beginning of each contact between two colliders is recorded during the step, then delivered
// after it (Box2D forbids changing the world from inside its callbacks).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/body_records.h"
#include "engine/physics/collision.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/pair_counts.h"

namespace engine {

class ContactEvents : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactEvents(const CollisionLayers& layers) : layers_(layers) {}

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // onCollisionBegin / onTriggerBegin to every active component of both nodes, for each pair of
  // colliders that began touching since the last call.
  void deliver();

 private:
  struct Begin {
    Ref<Collider> a, b;
    NodeRef nodeA, nodeB;
    Vec2 normal;  // from a toward b
    Vec2 point;
    bool hasPoint = false;
    bool trigger = false;
  };
  static void send(const NodeRef& node, const Collision& collision, bool trigger);

  const CollisionLayers& layers_;
  // Touching fixture pairs per collider pair (the lower record first): one begin per pair of
  // colliders, however many of their pieces touch.
  PairCounts touching_;
  std::vector<Begin> begins_;
  std::vector<Begin> delivering_;
};

}  // namespace engine
