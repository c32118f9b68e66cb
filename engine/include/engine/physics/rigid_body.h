// A node's physics body: its type (changeable while it lives), mass, drags and the velocity and
// force interface. The physics world creates the Box2D body lazily at its next step and applies
// changes there, never while Box2D is stepping. Rotation quantities are in degrees, as on nodes.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/registry.h"

class b2Body;

namespace engine {

enum class BodyType { Dynamic, Kinematic, Static };

class RigidBody final : public Component {
 public:
  ENGINE_COMPONENT(RigidBody)

  // The "bodyType" field: "dynamic", "kinematic" or "static".
  BodyType bodyType() const { return bodyType_; }
  void setBodyType(BodyType type) { bodyType_ = type; ++settingsEdits_; }
  bool useAutoMass() const { return useAutoMass_; }
  void setUseAutoMass(bool autoMass) { useAutoMass_ = autoMass; ++settingsEdits_; }
  // Once a dynamic body exists, the mass it really has (with auto mass, what the densities give).
  float mass() const;
  void setMass(float mass) { mass_ = mass; ++settingsEdits_; }
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale) { gravityScale_ = scale; ++settingsEdits_; }
  float linearDrag() const { return linearDrag_; }
  void setLinearDrag(float drag) { linearDrag_ = drag; ++settingsEdits_; }
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag) { angularDrag_ = drag; ++settingsEdits_; }
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze) { freezeRotation_ = freeze; ++settingsEdits_; }
  // Continuous collision against other moving bodies, so small fast bodies do not pass through.
  bool bullet() const { return bullet_; }
  void setBullet(bool bullet) { bullet_ = bullet; ++settingsEdits_; }
  // For a kinematic body whose node code moves (a moving platform): each step the body travels
  // to where the node now is with the velocity that takes it there, so what it meets is pushed
  // and what rests on it is carried, rather than teleported through. Its velocity is the node's.
  bool followNode() const { return followNode_; }
  void setFollowNode(bool follow) { followNode_ = follow; ++settingsEdits_; }

  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);
  // A continuous force for the next step (accumulates; wakes the body).
  void addForce(Vec2 force) { force_ += force; }

  // Counts changes to the settings above (setters and field visits): while it stands still, the
  // physics world has nothing of them to hand on.
  uint64_t settingsEdits() const { return settingsEdits_; }

  void describe(FieldVisitor& f) override;
  void onEnable() override;

 private:
  friend class BodySync;
  BodyType bodyType_ = BodyType::Dynamic;
  bool useAutoMass_ = false;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float linearDrag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool bullet_ = false;
  bool followNode_ = false;
  // Held while no Box2D body exists, handed over when it is made.
  Vec2 velocity_{0, 0};
  float angularVelocity_ = 0;
  Vec2 force_{0, 0};
  b2Body* body_ = nullptr;
  bool tracked_ = false;
  uint64_t settingsEdits_ = 0;
};

}  // namespace engine
