// What the physics world keeps per body and per collider: the Box2D objects and the state they
// were last matched to, so each step changes only what changed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shapes.h"

namespace engine {

struct BodyRecord;

// Fixture user data points at these; they live as long as their fixtures.
struct ColliderRecord {
  Ref<Collider> collider;
  NodeRef node;
  BodyRecord* owner = nullptr;
  std::vector<b2Fixture*> fixtures;
  bool built = false;  // fixtures made at least once for this record
};

struct BodyRecord {
  NodeRef node;
  Ref<RigidBody> rigidBody;
  b2Body* body = nullptr;
  uint64_t nodeKey = 0;   // the world's index of records by node
  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::string layerName;
  int layer = 0;
  bool layerKnown = false;
  Affine pose;            // the node's world matrix when body and node last agreed
  Vec2 scale{1, 1};       // the world scale the fixtures were built for
  bool autoMass = true;   // mass settings last applied
  float mass = 0;
  Vec2 appliedForce{0, 0};  // the force handed to Box2D for the coming step
  // What the last whole sync saw, so the next one asks again only what may have changed: while
  // the tree's change count stands still, the node and rigid body met then are alive and as
  // active as they were, and the colliders are the same; while the colliders' edit count stands
  // still none of them needs building; while the node's world changes stand still its matrix is
  // `pose`; the rigid body's settings and the layers likewise. A swarm's bees that nothing moved
  // cost a handful of compares.
  bool settled = false;
  uint64_t treeSeen = 0;
  uint64_t editsSeen = 0;
  uint64_t worldSeen = 0;
  bool placeSeen = false;  // body and node agreed on `pose` when worldSeen was taken
  uint64_t settingsSeen = 0;
  uint64_t layersSeen = 0;
  Node* nodeSeen = nullptr;
  RigidBody* rigidBodySeen = nullptr;
  // A node that code moves every step (a chasing bee's hunting step) is moved again before the
  // next sync looks at the matrix the write-back left: the write-back then keeps what that
  // matrix is made of (the parent's matrix, the local place, turn and scale it wrote), and `pose`
  // is worked out from them only when a sync needs it. Nothing else reads `pose` meanwhile.
  bool movedByCode = false;  // the last sync teleported the body to a node moved, not only turned
  bool poseDeferred = false;
  bool deferredHasParent = false;
  Affine deferredParent;
  Vec2 deferredAt{0, 0};
  float deferredTurn = 0;
  Vec2 deferredScale{1, 1};
};

}  // namespace engine
