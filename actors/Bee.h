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
  // forces by the body's own mass: the bee flies the same whatever it weighs, and its weight sets
  // how hard it presses on what it meets. The bee of prefab/actors/bee weighs 0.15: a swarm of
  // 15-20 pressing towards the dog tips a roof balanced on the dog's head or a wall standing
  // free, but not a stroke whose feet grip the ground or rest on a post. The slide is kept small:
  // every contact of a crowded swarm begins anew many times a second, and at its old strength
  // those hops added up to a shove that slid even a well-planted dome along the ground.
  static constexpr float kSettleSpeed = 1.25f;
  static constexpr float kPullPerUnit = 6.4f;         // per world unit of distance to the dog
  static constexpr float kMaxSpeed = 3.0f;
  static constexpr float kSlideAcceleration = 60.0f;  // one step of it: a hop of 1.2 units/s along the surface
  // Continuous collision is costly (it was most of a crowded step), and a bee at its capped speed
  // moves about a tenth of a unit per step, while passing through the thinnest stroke takes the
  // stroke's half width plus the bee's radius (about 0.23). So a bee is a bullet only for a step
  // in which it could travel further than this, the rest of that gap being left for the stroke's
  // own motion towards it.
  static constexpr float kBulletTravel = 0.13f;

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
  // Bullet for the coming step only if its travel in that step could reach kBulletTravel; decided
  // just before the step, from the velocity and the forces queued for it.
  void chooseContinuousCollision();
  void vanish();

  float speed = 5;
  float impactForce = 55000;
  engine::Ref<engine::RigidBody> rig;
  bool chasing_ = false;  // false while the launch speed settles
  float pullThisStep_ = 0; // acceleration the chase queued for the coming step
  float slideThisStep_ = 0; // acceleration the last contact queued
};
