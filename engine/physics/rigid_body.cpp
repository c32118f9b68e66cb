// Rigid-body fields and the parts of its interface that talk to a live Box2D body.
#include "engine/physics/rigid_body.h"

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Answers from the live Box2D body when there is one and from the stored fields otherwise. Setters
// write to both, so a value set before the body exists is kept. Angular velocity is in degrees
// here and in radians inside Box2D. Mass is read from the body only when it is dynamic, since
// Box2D reports zero for the other types.
float RigidBody::mass() const {
  if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
  return mass_;
}

Vec2 RigidBody::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody::setVelocity(Vec2 velocity) {
  velocity_ = velocity;
  // A nonzero velocity also wakes a sleeping body; Box2D ignores the call for a static one.
  if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float RigidBody::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void RigidBody::setAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void RigidBody::describe(FieldVisitor& f) {
  ++settingsEdits_;  // a visit may write any field
  static constexpr ChoiceName kBodyTypes[] = {
      {"dynamic", int(BodyType::Dynamic)}, {"kinematic", int(BodyType::Kinematic)}, {"static", int(BodyType::Static)}};
  f.field("bodyType", bodyType_, kBodyTypes);
  f.field("useAutoMass", useAutoMass_);
  f.field("mass", mass_);
  f.field("gravityScale", gravityScale_);
  f.field("linearDrag", linearDrag_);
  f.field("angularDrag", angularDrag_);
  f.field("freezeRotation", freezeRotation_);
  f.field("bullet", bullet_);
  f.field("followNode", followNode_);
}

void RigidBody::onEnable() { engine().physics().track(*this); }

}  // namespace engine
