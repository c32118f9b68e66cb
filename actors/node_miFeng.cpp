// The chasing bee's launch, hunt, bounce, recoil, sting and puff.
#include "actors/node_miFeng.h"

#include <cmath>
#include <string>

#include "actors/Bee.h"
#include "actors/node_mao.h"
#include "actors/play_context.h"
#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/collision.h"
#include "engine/tween/tween_manager.h"
#include "foundation/global.h"
#include "foundation/scene_lookup.h"
#include "foundation/scene_names.h"

// Moves the bee in two ways at once: by its body's velocity, set at launch and by each bounce, and
// by a hunting step that shifts the node directly. A contact either stings and destroys the bee or
// sets zhuangDao, which stops the hunting until the recoil tween clears it. lateUpdate stores the
// velocity the next bounce mirrors, and fixedUpdate removes a bee whose yxpzcs is used up.
void node_miFeng::describe(engine::FieldVisitor& f) {
  f.field("attackrange", attackrange);
  f.field("movespeed", movespeed);
  f.field("shNum", shNum);
  f.field("yxpzcs", yxpzcs);
  f.field("zhuangDao", zhuangDao);
  f.field("node_muBiao", node_muBiao);
  f.field("speedX", speedX);
}

engine::Vec2 node_miFeng::bounce(engine::Vec2 lastDir, engine::Vec2 normal) {
  // With a unit normal this flips only the part along it: (3, -4) on normal (0, 1) has dot -4 and
  // becomes (3, 4), still 5 long.
  const engine::Vec2 r = lastDir - normal * (2 * engine::dot(lastDir, normal));
  const float speed = lastDir.length();
  if (!(speed > 0) || !(r.length() > 0)) return {0, 0};
  return r.normalized() * speed;
}

void node_miFeng::awake() {
  rig = node().getComponent<engine::RigidBody>();
  if (!rig) engine::log::warning("chasingBee.awake: " + node().path() + " has no RigidBody; it cannot bounce");
}

void node_miFeng::start() {
  node().setLocalScale({0, 0});
  engine().tweens().scaleTo(&node(), 1.0f, kGrowSeconds);
  // The launch is in the level's units, like every other distance of this bee.
  const engine::Node* parent = node().parent();
  const float toWorld = parent ? parent->worldScale().x : 1;
  if (engine::RigidBody* body = rig.get()) body->setVelocity(engine::Vec2{speedX, speedX} * toWorld);
  // The first test guards the division below. At a parent scale of 0.01 a movespeed of 500 means 5
  // world units a second, above 3.6, so it is held at 360.
  if (toWorld > 0 && movespeed * toWorld > kMaxAdvance) {
    const float held = kMaxAdvance / toWorld;
    engine::log::warning("chasingBee.start: movespeed " + std::to_string(movespeed) + " of " + node().path() +
                         " would carry it through a stroke; it is held at " + std::to_string(held));
    movespeed = held;
  }
}

void node_miFeng::fixedUpdate() {
  if (yxpzcs <= 0 && !node().destroyPending()) node().destroy();
  if (!zhuangDao) zhuiZong();
  chooseContinuousCollision();
}

void node_miFeng::zhuiZong() {
  engine::Node* target = node_muBiao.get();
  if (!target) return;
  // Both positions are local, so distance and heading are right only while the bee and its dog
  // share one parent's coordinates.
  const engine::Vec3 at = node().localPosition();
  const engine::Vec3 goal = target->localPosition();
  const float dx = goal.x - at.x, dy = goal.y - at.y;
  if (std::sqrt(dx * dx + dy * dy) > attackrange) {
    // A step along its own heading, straight onto the node: on top of what physics does.
    const float step = movespeed * static_cast<float>(engine::Time::kFixedStep);
    // The heading is the one set at the end of the previous step, so the advance lags the dog's
    // position by one step.
    const engine::Vec2 ahead = engine::rotate({1, 0}, node().localRotation()) * step;
    node().setLocalPosition(engine::Vec3{at.x + ahead.x, at.y + ahead.y, at.z});
  }
  // Outside the range check: a bee that has stopped advancing still turns to face its dog.
  node().setLocalRotation(std::atan2(dy, dx) * 57.29578f);
}

void node_miFeng::chooseContinuousCollision() {
  engine::RigidBody* body = rig.get();
  if (!body) return;
  const engine::Node* parent = node().parent();
  const float toWorld = parent ? parent->worldScaleX() : 1;
  const float dt = static_cast<float>(engine::Time::kFixedStep);
  // The hunting step is a move of the node, which continuous collision cannot see: it is kept
  // short by the template's speed; only the body's own velocity can make it a bullet.
  const bool fast = (body->velocity().length() + movespeed * toWorld) * dt > Bee::kBulletTravel;
  if (body->bullet() != fast) body->setBullet(fast);
}

void node_miFeng::lateUpdate() {
  // Kept for onCollisionBegin, which mirrors this stored velocity instead of reading the body's
  // velocity during the contact.
  if (engine::RigidBody* body = rig.get()) lastDir = body->velocity();
}

void node_miFeng::onCollisionBegin(const engine::Collision& collision) {
  engine::Node* other = collision.node.get();
  // A recoiling bee does not sting either, even when it touches its own dog.
  if (zhuangDao || !other || node().destroyPending()) return;
  if (other->layer() == scene_names::kBeeLayer) return;
  if (other == node_muBiao.get()) {
    if (auto* dog = other->getComponent<node_mao>()) dog->dqsyxlNum -= shNum;
    else engine::log::warning("chasingBee.sting: its target " + other->path() + " has no node_mao");
    node().destroy();
    Global::vibrator(engine(), 100);
    return;
  }
  // Lives are tested in fixedUpdate, so the hit that takes the last one still bounces the bee
  // before it is removed.
  if (other->layer() == scene_names::kStrokeLayer) --yxpzcs;
  zhuangDao = true;
  if (engine::RigidBody* body = rig.get()) body->setVelocity(bounce(lastDir, collision.normal));
  engine::Ref<node_miFeng> self(this);
  // Serves as the recoil's timer: hunting resumes when it completes. The handle is checked there
  // because the bee may be gone by then.
  engine().tweens().moveLocalZ(&node(), 0, kRecoilSeconds).onComplete([self] {
    node_miFeng* bee = self.get();
    if (!bee) return;
    bee->zhuangDao = false;
    bee->engine().tweens().killTweensOf(&bee->node());
  });
}

void node_miFeng::onDisable() {
  // When no game round is found the puff is still attempted.
  GameRound* game = componentAt<GameRound>(engine(), scene_names::kGame);
  // A decided level is torn down in silence.
  if (game && game->roundOver()) return;
  auto effect = engine().resources().loadTemplate(scene_names::kVanishEffectTemplate);
  engine::Node* effects = engine().find(scene_names::kEffects);
  if (!effect || !effects) {
    // Without a Canvas the whole scene is going away: nothing to warn about.
    if (effect && !engine().find(scene_names::kCanvas)) return;
    engine::log::warning(std::string("chasingBee.vanish: no ") +
                         (effect ? scene_names::kEffects : "vanish effect template") + "; the bee goes without a puff");
    return;
  }
  if (engine::Node* puff = effect->instantiate(engine(), effects, true)) puff->setLocalPosition(node().localPosition());
}
