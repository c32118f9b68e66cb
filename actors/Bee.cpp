// The bouncing bee's movement task, its death by spikes and what it does on contact.
#include "actors/Bee.h"

#include <cmath>

#include "actors/node_mao.h"
#include "audio/audio_controller.h"
#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/collision.h"
#include "foundation/global.h"
#include "foundation/scene_names.h"

void Bee::describe(engine::FieldVisitor& f) {
  f.field("dogTag", dogTag);
  f.field("node_muBiao", node_muBiao);
  f.field("shNum", shNum);
  f.field("yxpzcs", yxpzcs);
  f.field("speed", speed);
  f.field("impactForce", impactForce);
}

engine::Vec3 Bee::RotateVector(engine::Vec3 vector, engine::Vec3 axis, float angle) {
  const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  if (!(length > 1e-9f)) return vector;  // no axis, no turn
  const engine::Vec3 k{axis.x / length, axis.y / length, axis.z / length};
  const float c = std::cos(angle * engine::kDegToRad), s = std::sin(angle * engine::kDegToRad);
  const float kv = k.x * vector.x + k.y * vector.y + k.z * vector.z;
  const engine::Vec3 kxv{k.y * vector.z - k.z * vector.y, k.z * vector.x - k.x * vector.z,
                         k.x * vector.y - k.y * vector.x};
  // Rodrigues: v cos + (k × v) sin + k (k · v)(1 − cos)
  return vector * c + kxv * s + k * (kv * (1 - c));
}

void Bee::awake() {
  rig = node().getComponent<engine::RigidBody>();
  if (!rig) {
    engine::log::warning("bee.awake: " + node().path() + " has no RigidBody; it will not fly");
    return;
  }
  everyPhysicsStep([this] { return Move(); });
}

bool Bee::Move() {
  engine::RigidBody* body = rig.get();
  if (!body) return false;
  if (!chasing_) {
    // A hive may fling the bee out; the pull only takes over once that launch has died down.
    if (body->velocity().length() > kSettleSpeed) return true;
    body->setLinearDrag(0);
    chasing_ = true;
  }
  chase();
  return true;
}

void Bee::chooseContinuousCollision() {
  engine::RigidBody& body = *rig.get();
  const float dt = static_cast<float>(engine::Time::kFixedStep);
  const float speed = body.velocity().length() + (pullThisStep_ + slideThisStep_) * dt;
  slideThisStep_ = 0;
  pullThisStep_ = 0;
  const bool fast = speed * dt > kBulletTravel;
  if (body.bullet() != fast) body.setBullet(fast);
}

void Bee::chase() {
  engine::Node* target = node_muBiao.get();
  if (!target) return;  // the dog is gone: the bee drifts on what physics gives it
  // The places from the world matrices: worldPosition would add up the depths up the tree too.
  const engine::Affine to = target->worldMatrix(), at = node().worldMatrix();
  const engine::Vec2 d = engine::Vec2{to.tx, to.ty} - engine::Vec2{at.tx, at.ty};
  if (d.lengthSquared() > 0) node().setWorldRotation(std::atan2(d.y, d.x) * engine::kRadToDeg);
  engine::RigidBody& body = *rig.get();
  body.addForce(d * (kPullPerUnit * body.mass()));
  pullThisStep_ = d.length() * kPullPerUnit;
  const engine::Vec2 v = body.velocity();
  if (v.length() > kMaxSpeed) body.setVelocity(v.normalized() * kMaxSpeed);
}

void Bee::fixedUpdate() {
  if (yxpzcs <= 0 && !node().destroyPending()) vanish();
  // Just before the step: the velocity it starts with and the forces queued for it are known.
  if (rig) chooseContinuousCollision();
}

void Bee::vanish() {
  auto effect = engine().resources().loadTemplate(scene_names::kVanishEffectTemplate);
  engine::Node* effects = engine().find(scene_names::kEffects);
  if (effect && effects) {
    if (engine::Node* puff = effect->instantiate(engine(), effects, true))
      puff->setLocalPosition(node().localPosition());
  } else {
    engine::log::warning(std::string("bee.vanish: no ") + (effect ? scene_names::kEffects : "vanish effect template") +
                         "; the bee goes without a puff");
  }
  node().destroy();
}

void Bee::onCollisionBegin(const engine::Collision& collision) {
  engine::Node* other = collision.node.get();
  // A bee already stinging in this step is gone; a second contact of the same step counts nothing.
  if (!other || node().destroyPending()) return;
  if (engine::RigidBody* body = rig.get(); body && other->getComponent<engine::RigidBody>()) {
    // Slide along what was hit, in the direction the bee faces, so it creeps round a stroke.
    const engine::Vec2 n = collision.normal;
    const engine::Vec2 facing = engine::rotate({1, 0}, node().worldRotation());
    const engine::Vec2 slide = facing - n * engine::dot(facing, n);
    body->addForce(slide * (kSlideAcceleration * body->mass()));
    slideThisStep_ += slide.length() * kSlideAcceleration;
  }
  if (other == node_muBiao.get() || scene_names::isDogName(other->name())) {
    if (auto* dog = other->getComponent<node_mao>()) dog->dqsyxlNum -= shNum;
    else engine::log::warning("bee.sting: " + other->path() + " is named as a dog but has no node_mao");
    node().destroy();
    if (AudioController* audio = AudioController::find(engine(), "bee.sting"))
      audio->PlayEffect("错误", false, AudioController::kStoredVolume);
    Global::vibrator(engine(), 100);
    return;
  }
  if (other->layer() == scene_names::kStrokeLayer) --yxpzcs;
}
