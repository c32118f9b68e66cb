// The shuttle: moves its node back and forth at a fixed velocity, reversing every interval. The
// node is moved directly, frame by frame; its colliders ride on node-following kinematic bodies,
// so a platform on a shuttle pushes what it meets and carries what rests on it.
#pragma once

#include "engine/core/math.h"
#include "engine/core/registry.h"

class MoveUpDown : public engine::Component {
 public:
  ENGINE_COMPONENT(MoveUpDown)

  engine::Vec2 velocity{0, 1};  // world units per second; its sign flips at every reversal
  float interval = 1.5f;        // seconds between reversals, and before the first

  void describe(engine::FieldVisitor& f) override;
  void awake() override;
  void start() override;
  void update() override;

  void ChangeDir();

 private:
  // Every collider of the node and of its children without a moving body of their own gets a
  // kinematic body that follows its node.
  void rideOnKinematicBodies(engine::Node& node);
};
