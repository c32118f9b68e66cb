// Box2D's contact callbacks for the world: the layer matrix decides which fixtures may touch, and
// the beginning of each contact between two colliders is recorded during the step, then delivered
// after it (Box2D forbids changing the world from inside its callbacks).
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/body_records.h"
#include "engine/physics/collision.h"
#include "engine/physics/collision_layers.h"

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
  using Pair = std::pair<const ColliderRecord*, const ColliderRecord*>;
  struct PairHash {
    size_t operator()(const Pair& p) const {
      return std::hash<uintptr_t>()(reinterpret_cast<uintptr_t>(p.first) * 31 + reinterpret_cast<uintptr_t>(p.second));
    }
  };
  // Touching fixture pairs per collider pair: one begin per pair of colliders, however many
  // of their pieces touch. Only looked up, never walked: a hash table (a step of a swarm begins
  // and ends thousands of contacts).
  std::unordered_map<Pair, int, PairHash> touching_;
  std::vector<Begin> begins_;
};

}  // namespace engine
