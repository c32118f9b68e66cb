// The bee hives release: a physics body pulled towards its target dog by a force that grows with
// the distance, its speed capped every physics step; on touching a body it is pushed along that
// body's surface, and on touching a dog it stings it and is gone. Spikes kill it through yxpzcs.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/rigid_body.h"

class Bee : public engine::Component {
 public:
  ENGINE_COMPONENT(Bee)

  std::string dogTag = "Dog";  // kept for templates that set it; nothing reads it
  engine::NodeRef node_muBiao; // the dog to hunt, set by the hive before the bee is activated
  float shNum = 1;             // damage of one sting
  int yxpzcs = 999998;         // lives: a stroke hit takes one, spikes drive it below zero

  // The chase, in world units and seconds. The pull and the slide are accelerations, turned into
  // forces by the body's own mass: the bee flies the same whatever it weighs, and its weight only
  // sets how hard it presses on what it meets. A light bee (see prefab/actors/bee) lets a swarm
  // lean on a stroke without shoving it off the dog.
  static constexpr float kSettleSpeed = 1.25f;
  static constexpr float kPullPerUnit = 6.4f;         // per world unit of distance to the dog
  static constexpr float kMaxSpeed = 3.0f;
  static constexpr float kSlideAcceleration = 150.0f; // one step of it: a hop of 3 units/s along the surface

  // vector turned by angle degrees about axis.
  static engine::Vec3 RotateVector(engine::Vec3 vector, engine::Vec3 axis, float angle);

  void describe(engine::FieldVisitor& f) override;
  void awake() override;
  void fixedUpdate() override;
  void onCollisionBegin(const engine::Collision& collision) override;

 private:
  // One resume of the movement task; false ends it.
  bool Move();
  void chase();
  void vanish();

  float speed = 5;
  float impactForce = 55000;
  engine::Ref<engine::RigidBody> rig;
  bool chasing_ = false;  // false while the launch speed settles
};
