// Matching Box2D bodies to their components and nodes: creation, type and setting changes,
// teleports of moved nodes, fixture rebuilds, mass, forces, and writing poses back to nodes.
// Only ever called outside Box2D's step.
#pragma once

#include <set>
#include <string>

#include "engine/physics/body_records.h"
#include "engine/physics/collision_layers.h"

namespace engine {

struct SyncContext {
  b2World& world;
  const CollisionLayers& layers;
  std::set<std::string>& warned;  // bad values already logged once
  float stepDt = 0;  // the coming step's length; 0 when syncing for a query, not a step
};

// The parent the write-back of one step met last: a swarm's bodies are siblings under one level
// node, whose matrix, its inverse and its turn are the same for all of them.
struct ParentPose {
  const Node* parent = nullptr;
  Affine matrix;
  Affine inverse;
  float rotation = 0;
};

class BodySync {
 public:
  // False when the component was already taken up.
  static bool track(Collider& collider);
  static bool track(RigidBody& body);
  static void untrack(Collider& collider) { collider.tracked_ = false; }
  static void untrack(RigidBody& body) { body.tracked_ = false; }

  // Brings the body up to date with its node and components; false when the record is done
  // (node gone, or nothing left on it), in which case its body has been destroyed.
  static bool sync(BodyRecord& record, SyncContext& context);
  // Moves the node of a body the step moved (dynamic, or kinematic on its own velocity) to
  // where the step left the body. One `known` serves all the write-backs of a step.
  static void writeBack(BodyRecord& record, ParentPose& known);
  // The world is going away: components forget their Box2D objects.
  static void release(BodyRecord& record);

 private:
  static void detach(BodyRecord& record, RigidBody& body);
  static void destroyFixtures(ColliderRecord& record);
  static void buildFixtures(ColliderRecord& record, Collider& collider, bool rescaled);
  static void applySettings(BodyRecord& record, RigidBody& body, bool& massChanged);
  static void applyMass(BodyRecord& record, RigidBody* body, SyncContext& context);
  static void refreshLayer(BodyRecord& record, const Node& node, SyncContext& context);
  // A node-following kinematic body: the velocity that reaches the node's pose in one step.
  static void followNode(BodyRecord& record, const Affine& pose, float dt);
};

}  // namespace engine
