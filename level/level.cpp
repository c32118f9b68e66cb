// The level controller: wiring a fresh level instance, recording its entry, and releasing the
// dogs, hives and countdown when the stroke ends.
#include "level/level.h"

#include <charconv>

#include "actors/node_miFengWo.h"
#include "audio/audio_controller.h"
#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/render/label.h"
#include "engine/tween/tween_manager.h"
#include "foundation/common.h"
#include "foundation/game_analytics.h"
#include "foundation/global.h"
#include "foundation/player_data.h"
#include "foundation/scene_names.h"
#include "level/node_daoJiShi.h"
#include "level/node_game.h"

namespace {

// Sets a level up in two steps and later lets it go. onEnable gathers the dogs and hives under the
// content node, swaps the countdown placeholder for the shared template, and books enterLevel,
// which reads the id and records the level a moment later. jieShuHuaXian then works through the
// same lists and references, so it releases what set-up found and nothing more. Between the two,
// the dogs that have a body stay Static. A missing part is mostly logged and passed over, so the
// rest of the level is still wired.
constexpr const char* kContent = "node_neiRong";
constexpr const char* kBeeSound = "蜜蜂(Bees)游戏内蜜蜂声";
constexpr double kEntryDelay = 0.01;

void playState(const engine::NodeRef& holder, const char* state) {
  engine::Node* node = holder.get();
  // An empty holder is passed over without a log line, so a level with no spring stays quiet; a
  // node lacking an Animator is reported.
  if (!node) return;
  if (auto* animator = node->getComponent<engine::Animator>())
    animator->play(state);
  else
    engine::log::warning("level.spring: " + node->path() + " has no Animator");
}

}  // namespace

void level::describe(engine::FieldVisitor& f) {
  f.field("csylNum", csylNum);
  f.field("dqsyylNum", dqsyylNum);
  f.field("jiangLiJinBi", jiangLiJinBi);
  f.field("node_tiShi", node_tiShi);
  f.field("EndDraw", EndDraw);
  f.field("ID", ID);
  f.field("node_mao", node_mao);
  f.field("node_miFengWo", node_miFengWo);
  f.field("node_daoJiShi", node_daoJiShi);
  f.field("node_spring", node_spring);
  f.field("node_hlpzt", node_hlpzt);
  f.handler("jieShuHuaXian", [this](const engine::HandlerArgs&) { jieShuHuaXian(); });
  f.handler("kaiShiHuaXian", [this](const engine::HandlerArgs&) { kaiShiHuaXian(); });
}

level* level::current(engine::Engine& engine, const char* caller) {
  engine::Node* container = engine.find(scene_names::kLevelContainer);
  if (!container || container->childCount() == 0) {
    engine::log::warning(std::string(caller) + ": no level under " + scene_names::kLevelContainer);
    return nullptr;
  }
  // A child without the component gives null just like an empty container, so callers need one
  // null check for both.
  auto* found = container->child(0)->getComponent<level>();
  if (!found) engine::log::warning(std::string(caller) + ": " + container->child(0)->path() + " has no level");
  return found;
}

level* level::ofContent(const engine::Node& insideContent) {
  // The cast also gives null when the level found is a PlayedLevel of some other class.
  return dynamic_cast<level*>(PlayedLevel::ofContent(insideContent));
}

bool level::parseId(const std::string& nodeName, int& id) {
  const size_t underscore = nodeName.find('_');
  // An underscore at the very end counts as no id: "level_" fails here, as does a name with no
  // underscore.
  if (underscore == std::string::npos || underscore + 1 >= nodeName.size()) return false;
  const char* first = nodeName.data() + underscore + 1;
  const char* last = nodeName.data() + nodeName.size();
  int value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  // The number must run to the end of the name: "level_12" gives 12, while "level_12_b" stops at
  // the second underscore and is refused. A value too large for int is refused as well. The
  // caller's id is written only on success.
  if (error != std::errc() || end != last) return false;
  id = value;
  return true;
}

void level::onEnable() {
  dqsyylNum = csylNum;
  if (engine::Node* background = node().findChild("node_bg")) background->destroy();
  engine::Node* content = node().findChild(kContent);
  if (!content) {
    engine::log::warning("level.setup: " + node().path() + " has no " + kContent + "; nothing to wire");
  } else {
    for (engine::Node* child : Global::getAllChildren(content))
      if (scene_names::isStrayDrawerName(child->name())) child->destroy();
    if (engine::Node* hint = content->findChild("node_tiShi")) node_tiShi = hint;
    replaceCountdown(*content);
    if (engine::Node* spring = content->findChild("node_spring")) {
      node_spring = spring;
      playState(node_spring, "spring_1_1");
    }
    for (engine::Node* child : Global::getAllChildren(content)) {
      // destroy() leaves a node marked rather than gone, so strays and the replaced placeholder
      // can still turn up in this walk and must not be wired.
      if (child->destroyPending()) continue;
      if (scene_names::isDogName(child->name())) {
        node_mao.emplace_back(child);
        // Pinned while the player draws; released by jieShuHuaXian.
        if (auto* body = child->getComponent<engine::RigidBody>()) {
          // With automatic mass off, each dog weighs the same whatever its shape. Mass and gravity
          // are prepared here but only take effect once the body turns Dynamic, since a Static
          // body does not fall.
          body->setUseAutoMass(false);
          body->setMass(1);
          body->setGravityScale(1);
          body->setBodyType(engine::BodyType::Static);
        } else {
          engine::log::warning("level.setup: dog " + child->path() + " has no RigidBody");
        }
      }
      if (scene_names::isHiveName(child->name())) node_miFengWo.emplace_back(child);
    }
  }
  // A level can stand alone (the checker, tests); the caption is there only in the game scene.
  engine::Node* area = engine().find(scene_names::kGame);
  // Needs the finished count in node_mao, so it has to follow the walk above.
  if (auto* game = area ? area->getComponent<node_game>() : nullptr) game->showCaptionFor(node_mao.size());
  // The title is this level's from its first frame on: after a full-screen ad that frame is the
  // first the player sees. The entry proper still waits, as it always has.
  if (int id = 0; parseId(node().name(), id)) showTitle(Common::levelNumberOf(std::to_string(id)), false);
  // The level may be destroyed before the delay runs out; the reference then yields null and the
  // entry is dropped, where a captured raw pointer would dangle.
  engine::Ref<level> self(this);
  engine().tweens().delay(kEntryDelay, [self] {
    if (level* entered = self.get()) entered->enterLevel();
  });
  // The results screen turns every shared body back on, but a level left by restart, skip, home
  // or the level select never reaches it: without this the next level would miss what this one's
  // predecessor switched off.
  for (engine::Node* body : Global::getAllChildren(engine().find(scene_names::kSharedBodies))) body->setActive(true);
  // Must follow the loop that switches everything on; the other way round, the bodies named here
  // would come straight back.
  for (const std::string& name : node_hlpzt) {
    engine::Node* shared = engine().find(std::string(scene_names::kSharedBodies) + "/" + name);
    if (shared)
      shared->setActive(false);
    else
      engine::log::warning("level.setup: no shared body \"" + name + "\" under " + scene_names::kSharedBodies);
  }
}

// The placeholder supplies the parent, the name and the length, and the template supplies the
// rest. Each failure returns before the placeholder is destroyed and leaves the node_daoJiShi
// member as it was.
void level::replaceCountdown(engine::Node& content) {
  engine::Node* placeholder = content.findChild("node_daoJiShi");
  if (!placeholder) return;
  // The leading :: picks the class, because inside level the plain name means the NodeRef member.
  auto* length = placeholder->getComponent<::node_daoJiShi>();
  auto shared = engine().resources().loadTemplate(scene_names::kCountdownTemplate);
  if (!shared) {
    engine::log::warning(std::string("level.setup: no countdown template at ") + scene_names::kCountdownTemplate +
                         "; the level cannot be won");
    return;
  }
  engine::Node* made = shared->instantiate(engine(), placeholder->parent(), false);
  auto* countdown = made ? made->getComponent<::node_daoJiShi>() : nullptr;
  if (!countdown) {
    engine::log::warning(std::string("level.setup: ") + scene_names::kCountdownTemplate + " has no node_daoJiShi");
    if (made) made->destroy();
    return;
  }
  node_daoJiShi = made;
  if (length)
    countdown->second = length->second;
  else
    engine::log::warning("level.setup: countdown placeholder " + placeholder->path() + " has no node_daoJiShi");
  made->setName(placeholder->name());
  placeholder->destroy();
  // Comes after the length is copied, because enabling the countdown draws its label: a
  // placeholder set to 8 would otherwise first show the template's own number.
  made->setActive(true);
}

void level::enterLevel() {
  // Set before the name is parsed, so entered() turns true even when there is no id; ID then keeps
  // its earlier value and nothing is recorded.
  entered_ = true;
  if (!parseId(node().name(), ID)) {
    engine::log::warning("level.enter: \"" + node().name() + "\" carries no level id after \"_\"");
    return;
  }
  const std::string id = std::to_string(ID);
  const std::string unlocked = PlayerData::getYiJieSuoGuanQia();
  // The check keeps a replayed level from being added to the saved list twice.
  if (!PlayerData::listContains(unlocked, id)) PlayerData::setYiJieSuoGuanQia(PlayerData::appendToList(unlocked, id));
  // The list stores the id, while the title and the analytics tag use the level number derived
  // from it.
  const int number = Common::levelNumberOf(id);
  showTitle(number, true);
  GameAnalytics::event("jinRuDi_" + GameAnalytics::levelTag(number) + "_Guan");
}

void level::showTitle(int number, bool logMissing) {
  engine::Node* title = engine().find(scene_names::kLevelTitle);
  if (auto* label = title ? title->getComponent<engine::Label>() : nullptr)
    label->setText("Level " + std::to_string(number));
  else if (logMissing)
    engine::log::warning(std::string("level.enter: no Label at ") + scene_names::kLevelTitle);
}

void level::jieShuHuaXian() {
  EndDraw = true;
  for (const engine::NodeRef& dog : node_mao)
    if (auto* body = dog ? dog->getComponent<engine::RigidBody>() : nullptr) body->setBodyType(engine::BodyType::Dynamic);
  for (const engine::NodeRef& hive : node_miFengWo) {
    if (auto* releaser = hive ? hive->getComponent<::node_miFengWo>() : nullptr)
      releaser->go = true;
    else if (hive)
      engine::log::warning("level.release: hive " + hive->path() + " has no node_miFengWo");
  }
  if (AudioController* audio = AudioController::find(engine(), "level.release"))
    audio->PlayEffect(kBeeSound, false, AudioController::kStoredVolume);
  // Calling this again cannot set a second tick going, because kaiShiDaoJiShi returns while one is
  // scheduled.
  if (auto* countdown = node_daoJiShi ? node_daoJiShi->getComponent<::node_daoJiShi>() : nullptr)
    countdown->kaiShiDaoJiShi();
  playState(node_spring, "spring_1_2");
  if (engine::Node* hint = node_tiShi.get()) hint->destroy();
  Global::vibrator(engine(), 200);
}

// Drawing starts by itself with the first touch; this stays bindable for templates that call it.
void level::kaiShiHuaXian() {}
