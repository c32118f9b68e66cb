// The results screen.
#include "ui/node_jieSuan.h"

#include <algorithm>

#include "audio/audio_controller.h"
#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "engine/render/animator.h"
#include "engine/tween/tween_manager.h"
#include "foundation/common.h"
#include "foundation/game_analytics.h"
#include "foundation/global.h"
#include "foundation/player_data.h"
#include "foundation/random_helper.h"
#include "foundation/scene_names.h"
#include "services/home_screen.h"
#include "ui/breathing.h"
#include "ui/button_feedback.h"
#include "ui/node_guanQiaUI.h"
#include "ui/screen_nodes.h"

using ui::setActive;

namespace {

constexpr int kResultVibrationMs = 200;
constexpr double kDogPoseDelay = 0.1;
constexpr double kEarnedPopDelay = 0.4;
constexpr float kNeedleSwing[] = {0, 60, 96, 136, 180, 136, 96, 60, 0};

std::string currentLevelTag() { return GameAnalytics::levelTag(PlayerData::getNowGuanQiaID()); }

node_jieSuan* screenOf(const engine::NodeRef& node) { return node ? node->getComponent<node_jieSuan>() : nullptr; }

void popIn(engine::Node* node, double delay, std::function<void()> done) {
  if (!node) return;
  node->setLocalScale(engine::Vec2{0, 0});
  engine::Tween pop = node->engine().tweens().scaleTo(node, 1.f, node_jieSuan::kPopSeconds).setDelay(delay);
  if (done) pop.onComplete(std::move(done));
}

}  // namespace

std::string node_jieSuan::withScore(const std::string& stored, int levelNumber, int score) {
  std::vector<std::string> entries = PlayerData::splitList(stored);
  if (levelNumber < 1 || levelNumber > static_cast<int>(entries.size())) {
    engine::log::warning("node_jieSuan.score: the stored score list has no entry for level number " +
                         std::to_string(levelNumber) + "; score not stored");
    return stored;
  }
  entries[levelNumber - 1] = std::to_string(score);
  return PlayerData::joinList(entries);
}

void node_jieSuan::describe(engine::FieldVisitor& f) {
  f.field("node_game", node_game);
  f.field("node_zhuYe", node_zhuYe);
  f.field("node_guanQiaUI", node_guanQiaUI);
  f.field("node_shuYing", node_shuYing);
  f.field("node_zongJinBi", node_zongJinBi);
  f.field("text_zongJinBi", text_zongJinBi);
  f.field("node_huoDeJinBi", node_huoDeJinBi);
  f.field("text_huoDeJinBi", text_huoDeJinBi);
  f.field("node_win", node_win);
  f.field("node_lose", node_lose);
  f.field("node_show", node_show);
  f.field("node_level", node_level);
  f.field("node_fanBei", node_fanBei);
  f.field("btn_kanShiPin", btn_kanShiPin);
  f.field("btn_shuaXin", btn_shuaXin);
  f.field("btn_xiYiGuan", btn_xiYiGuan);
  f.field("text_level", text_level);
  f.field("node_xing", node_xing);
  f.field("LinesDrawer", LinesDrawer);
  f.field("win", win);
  f.field("deFen", deFen);
  f.field("jiangLiJinBi", jiangLiJinBi);
  f.field("comeFromID", comeFromID);
  f.handler("zhuYe", [this](const engine::HandlerArgs&) { zhuYe(); });
  f.handler("shuaXin", [this](const engine::HandlerArgs&) { shuaXin(); });
  f.handler("xiaYiGuan", [this](const engine::HandlerArgs&) { xiaYiGuan(); });
  f.handler("kanShiPinXiaYiGuan", [this](const engine::HandlerArgs&) { kanShiPinXiaYiGuan(); });
  f.handler("kanShiPinHuoQuFanBeiJiangLi", [this](const engine::HandlerArgs&) { kanShiPinHuoQuFanBeiJiangLi(); });
  f.handler("gai", [this](const engine::HandlerArgs&) { gai(); });
}

void node_jieSuan::onEnable() {
  // A level may have switched some shared bodies off; the next one starts with all of them.
  for (engine::Node* body : Global::getAllChildren(engine().find(scene_names::kSharedBodies))) body->setActive(true);
  levelNumber_ = Common::levelNumberOf(std::to_string(comeFromID));

  if (engine::Node* lineError = engine().find(scene_names::kLineError)) lineError->setActive(false);
  setActive(LinesDrawer, false);
  setActive(node_game, false);
  setActive(node_guanQiaUI, false);
  setActive(node_fanBei, true);
  setActive(btn_kanShiPin, true);
  Global::destroyAllChildren(node_level.get());

  ui::setLabelText(text_level, std::to_string(levelNumber_), "node_jieSuan.onEnable");
  ui::setLabelText(text_zongJinBi, std::to_string(PlayerData::getJinBi()), "node_jieSuan.onEnable");
  ui::setLabelText(text_huoDeJinBi, std::to_string(jiangLiJinBi), "node_jieSuan.onEnable");
  popIn(node_shuYing.get(), 0, nullptr);
  setNode_show();

  std::string prefix, sound;
  if (win) {
    const auto stars = Global::getAllChildren(node_xing.get());
    for (size_t i = 0; i < stars.size(); ++i)
      if (engine::Node* lit = stars[i]->findChild("img")) lit->setActive(static_cast<int>(i) < deFen);
    PlayerData::setGuanQiaDeFen(withScore(PlayerData::getGuanQiaDeFen(), levelNumber_, deFen));
    prefix = "level_win_";
    sound = kWinSound;
  } else {
    engine::NodeRef self = nodeRef();
    engine().tweens().delay(kLossRestartDelay, [self] {
      if (node_jieSuan* screen = screenOf(self)) screen->shuaXin();
    });
    prefix = "level_fail_";
    sound = kLoseSound;
  }
  setActive(node_win, win);
  setActive(node_lose, !win);
  if (AudioController* audio = AudioController::find("node_jieSuan.onEnable"))
    audio->PlayEffect(sound, false, AudioController::kStoredVolume);
  GameAnalytics::event(prefix + currentLevelTag());
  Global::vibrator(kResultVibrationMs);
}

void node_jieSuan::start() {
  if (btn_kanShiPin) ui::startBreathing(btn_kanShiPin.get(), 1);
}

void node_jieSuan::setNode_show() {
  if (!node_show) return;
  Global::destroyAllChildren(node_show.get());
  const std::string skin = PlayerData::getDangQianXuanZePiFu();
  auto source = engine().resources().loadTemplate(scene_names::skinTemplate(skin));
  if (!source) {
    engine::log::warning("node_jieSuan.setNode_show: no skin template " + scene_names::skinTemplate(skin));
    return;
  }
  engine::Node* dog = engine().instantiate(*source, node_show.get());
  dog->setName(skin);
  dog->setLocalPosition(engine::Vec3{0, 340, 0});
  dog->setLocalScale(engine::Vec2{100, 100});
  engine::NodeRef shown(dog);
  engine().tweens().delay(kDogPoseDelay, [shown, skin] {
    if (auto* animator = shown ? shown->getComponent<engine::Animator>() : nullptr) animator->play(skin + "_4");
  });
}

void node_jieSuan::payCoins() { PlayerData::setJinBi(PlayerData::getJinBi() + jiangLiJinBi); }

void node_jieSuan::zhuYe() {
  payCoins();
  node().setActive(false);
  setActive(node_zhuYe, true);
  Global::destroyAllChildren(node_level.get());
  ui::buttonFeedback();
}

void node_jieSuan::shuaXin() {
  Global::destroyAllChildren(node_level.get());
  node().setActive(false);
  setActive(node_game, true);
  setActive(node_guanQiaUI, true);
  if (auto* hud = node_guanQiaUI ? node_guanQiaUI->getComponent<::node_guanQiaUI>() : nullptr)
    hud->goToGuanQia(std::to_string(comeFromID));
  else
    engine::log::warning("node_jieSuan.shuaXin: node_guanQiaUI has no HUD component; no level");
  ui::buttonFeedback();
  GameAnalytics::event("btn_shuaXin_" + currentLevelTag());
}

void node_jieSuan::xiaYiGuan() {
  payCoins();
  ui::setLabelText(text_zongJinBi, std::to_string(PlayerData::getJinBi()), "node_jieSuan.xiaYiGuan");
  engine::NodeRef self = nodeRef();
  popIn(node_zongJinBi.get(), 0, [self] {
    node_jieSuan* screen = screenOf(self);
    if (!screen) return;
    Global::destroyAllChildren(screen->node_level.get());
    screen->node().setActive(false);
    setActive(screen->node_game, true);
    setActive(screen->node_guanQiaUI, true);
    if (auto* hud = screen->node_guanQiaUI ? screen->node_guanQiaUI->getComponent<::node_guanQiaUI>() : nullptr)
      hud->xiaYiGuan();
  });
  ui::buttonFeedback();
  GameAnalytics::event("level_next_" + currentLevelTag());
}

void node_jieSuan::kanShiPinXiaYiGuan() {
  if (!engine::platform::isEditor() && Common::KestradAD && Common::rewarded) {
    engine::NodeRef self = nodeRef();
    Common::callback_videoAdClosed = [self](const engine::AdInfo& info) {
      if (Common::debug) Global::showTips(info.toString(), false, 1);
      if (node_jieSuan* screen = screenOf(self)) screen->xiaYiGuan();
      GameAnalytics::adClick(info, 1);
    };
    if (HomeScreen* bridge = HomeScreen::find("node_jieSuan.kanShiPinXiaYiGuan")) bridge->ShowRewardedAd();
    GameAnalytics::event("ad_btn_next_level_" + currentLevelTag());
  } else {
    xiaYiGuan();
  }
  ui::buttonFeedback();
}

void node_jieSuan::kanShiPinHuoQuFanBeiJiangLi() {
  setActive(btn_kanShiPin, false);
  if (!engine::platform::isEditor() && Common::KestradAD && Common::rewarded) {
    engine::NodeRef self = nodeRef();
    Common::callback_videoAdClosed = [self](const engine::AdInfo& info) {
      if (Common::debug) Global::showTips(info.toString(), false, 1);
      if (node_jieSuan* screen = screenOf(self)) screen->runNeedle();
      GameAnalytics::adClick(info, 1);
    };
    if (HomeScreen* bridge = HomeScreen::find("node_jieSuan.kanShiPinHuoQuFanBeiJiangLi")) bridge->ShowRewardedAd();
    GameAnalytics::event("ad_btn_fanBeiJiangLi_level_" + currentLevelTag());
  } else {
    runNeedle();
  }
  ui::buttonFeedback();
}

void node_jieSuan::runNeedle() {
  const int m = RandomHelper::GetNormalRandom(2, 3);
  engine::Node* needle = node_fanBei ? node_fanBei->findChild("img") : nullptr;
  if (!needle) {
    engine::log::warning("node_jieSuan.needle: node_fanBei has no needle \"img\"; no multiplier");
    return;
  }
  engine::TweenManager& tweens = engine().tweens();
  engine::Sequence swing = tweens.sequence(needle);
  for (float angle : kNeedleSwing) swing.append(tweens.rotateTo(needle, angle, kNeedleStepSeconds));
  engine::NodeRef self = nodeRef(), pointer(needle);
  swing.setLoops(kNeedleLoops).onComplete([self, pointer, m] {
    if (pointer) pointer->setLocalRotation(m == 2 ? kMarkTimesTwo : kMarkTimesThree);
    node_jieSuan* screen = screenOf(self);
    if (!screen) return;
    screen->jiangLiJinBi *= m;
    Global::showTips("Get " + std::to_string(screen->jiangLiJinBi) + " gold coins", false, 1);
    ui::setLabelText(screen->text_huoDeJinBi, std::to_string(screen->jiangLiJinBi), "node_jieSuan.needle");
    engine::NodeRef meter = screen->node_fanBei;
    popIn(screen->node_huoDeJinBi.get(), kEarnedPopDelay, [meter] { setActive(meter, false); });
  });
}

void node_jieSuan::gai() { engine::log::info("GAI"); }
