// The dog: skin on activation, the drawing-refusal ring, the face for its health and the loss.
#include "actors/node_mao.h"

#include "actors/play_context.h"
#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/colliders.h"
#include "foundation/global.h"
#include "foundation/player_data.h"
#include "foundation/scene_lookup.h"
#include "foundation/scene_names.h"

void node_mao::describe(engine::FieldVisitor& f) {
  f.field("csxlNum", csxlNum);
  f.field("dqsyxlNum", dqsyxlNum);
}

int node_mao::faceFor(float ratio) {
  if (static_cast<double>(ratio) <= 0.4) return 3;
  if (ratio <= 0.8f) return 2;
  return 1;
}

void node_mao::onEnable() {
  dqsyxlNum = csxlNum;
  Global::destroyAllChildren(&node());
  node_dongHua = nullptr;
  skinId_ = PlayerData::getDangQianXuanZePiFu();
  auto skin = engine().resources().loadTemplate(scene_names::skinTemplate(skinId_));
  if (!skin) {
    engine::log::warning("dog.skin: no skin template for \"" + skinId_ + "\"; the dog shows no skin");
    return;
  }
  engine::Node* dress = skin->instantiate(engine(), &node(), true);
  if (!dress) return;
  dress->setName(skinId_);
  dress->setLocalPosition(engine::Vec3{0, -120, 0});
  dress->setLocalScale({100, 100});
  engine::Animator* animator = dress->getComponent<engine::Animator>();
  if (!animator) animator = dress->getComponentInChildren<engine::Animator>(true);
  if (!animator) {
    engine::log::warning("dog.skin: skin \"" + skinId_ + "\" has no Animator; its face never changes");
    return;
  }
  node_dongHua = animator;
  playFace(1);
}

void node_mao::start() {
  auto* body = node().getComponent<engine::CircleCollider>();
  if (!body) {
    engine::log::warning("dog.start: " + node().path() + " has no CircleCollider; strokes may touch it");
    return;
  }
  // A trigger ring a little larger than the body: the drawer's point test finds it and keeps the
  // stroke off the dog, while nothing collides with it.
  auto* ring = node().addComponent<engine::CircleCollider>();
  ring->setRadius(body->radius() + kRingMargin);
  ring->setTrigger(true);
}

void node_mao::update() {
  PlayedLevel* owner = PlayedLevel::ofContent(node());
  if (!owner) {
    if (!warnedNoLevel_) engine::log::warning("dog.update: " + node().path() + " is not inside a level's content");
    warnedNoLevel_ = true;
    return;
  }
  // While the player draws, stings only count; the level is decided once the stroke is down.
  if (!owner->strokeDone()) return;
  GameRound* game = componentAt<GameRound>(engine(), scene_names::kGame);
  if (!game) {
    if (!warnedNoGame_) engine::log::warning(std::string("dog.update: no node_game on ") + scene_names::kGame);
    warnedNoGame_ = true;
  } else if (!game->roundOver() && dqsyxlNum <= 0) {
    game->dogLost(owner->levelId());
  }
  const float ratio = dqsyxlNum / csxlNum;
  const int face = faceFor(ratio);
  if (face > 1) playFace(face);
}

void node_mao::playFace(int face) {
  engine::Animator* animator = node_dongHua.get();
  if (!animator) return;
  const std::string state = skinId_ + "_" + std::to_string(face);
  // Asked for every frame: only a change of face restarts the animation.
  if (animator->currentState() != state) animator->play(state);
}
