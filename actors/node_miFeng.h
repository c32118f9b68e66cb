// The chasing bee: placed in a level by hand, it hunts its dog from the moment it exists (before
// the stroke is drawn), stepping straight at it every physics step. It bounces off whatever it
// hits by mirroring its last velocity, recoils for a moment, loses a life on each stroke hit and
// stings its dog on contact. It leaves a puff when it goes, unless the level is already decided.
// Distances and speeds are in the level's own units (canvas units under a level's content).
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/rigid_body.h"

class node_miFeng : public engine::Component {
 public:
  ENGINE_COMPONENT(node_miFeng)

  float attackrange = 0;      // at or within this distance of its dog it stops advancing
  float movespeed = 0;        // forward advance while hunting, units per second
  float shNum = 1;            // damage of one sting
  int yxpzcs = 5;             // stroke hits left
  bool zhuangDao = false;     // recoiling: no hunting, every contact ignored
  engine::NodeRef node_muBiao;  // the dog to hunt

  static constexpr double kGrowSeconds = 0.18;
  static constexpr double kRecoilSeconds = 0.48;
  // The fastest hunt, in world units a second. The hunting step moves the node, not the body, so
  // continuous collision cannot see it: the solver must push the bee back out of a stroke within
  // the step. Beyond about 4.5 (0.075 a step) a bee sinks through the thinnest stroke; a faster
  // movespeed is held at this.
  static constexpr float kMaxAdvance = 3.6f;

  // A velocity mirrored about a contact normal, keeping the length of the velocity it came from.
  static engine::Vec2 bounce(engine::Vec2 lastDir, engine::Vec2 normal);

  void describe(engine::FieldVisitor& f) override;
  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onDisable() override;
  void onCollisionBegin(const engine::Collision& collision) override;

 private:
  void zhuiZong();
  void chooseContinuousCollision();

  engine::Vec2 lastDir{0, 0};  // the body's velocity after the last frame, world units
  float speedX = 160;          // launch: the body starts at (speedX, speedX)
  engine::Ref<engine::RigidBody> rig;
};
