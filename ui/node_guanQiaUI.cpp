// The level HUD.
#include "ui/node_guanQiaUI.h"

#include <cmath>
#include <cstdlib>

#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "engine/render/image.h"
#include "engine/render/slider.h"
#include "engine/tween/tween_manager.h"
#include "foundation/common.h"
#include "foundation/game_analytics.h"
#include "foundation/global.h"
#include "foundation/level_choice.h"
#include "foundation/player_data.h"
#include "foundation/scene_lookup.h"
#include "foundation/scene_names.h"
#include "level/LinesDrawer.h"
#include "level/level.h"
#include "level/node_game.h"
#include "services/home_screen.h"
#include "ui/banner.h"
#include "ui/breathing.h"
#include "ui/button_feedback.h"
#include "ui/interstitial_schedule.h"
#include "ui/screen_nodes.h"
#include "ui/video_offer.h"

using ui::setActive;

namespace {

std::string currentLevelTag() { return GameAnalytics::levelTag(PlayerData::getNowGuanQiaID()); }

bool rewardedVideosOn() { return !engine::platform::isEditor() && Common::get().KestradAD && Common::get().rewarded; }

void clearGameOver(const engine::NodeRef& game) {
  if (auto* g = game ? game->getComponent<node_game>() : nullptr) g->gameOver = false;
}

// The HUD's component through a handle: ad actions may run after the HUD node is gone.
node_guanQiaUI* hudOf(const engine::NodeRef& node) { return node ? node->getComponent<node_guanQiaUI>() : nullptr; }

void toastAdInDebug(engine::Engine& engine, const engine::AdInfo& info) {
  if (Common::get().debug) Global::showTips(engine, info.toString(), false, 1);
}

// The level in the container, without a word when there is none (the HUD asks every frame).
// The level being played: the first one under the container not on its way out (in the frame of a
// swap the old level still stands before the new one until the frame's end).
level* levelIn(const engine::NodeRef& container) {
  for (size_t i = 0; container && i < container->childCount(); ++i) {
    engine::Node* node = container->child(i);
    if (!node->destroyPending()) return node->getComponent<level>();
  }
  return nullptr;
}

// The ink a level starts with, as the gauge shows it.
float inkShareOf(const level& entered) {
  return entered.csylNum > 0 ? entered.dqsyylNum / entered.csylNum : 1.0f;
}

constexpr engine::Color kGreyed{0.55f, 0.55f, 0.55f, 0.8f};

}  // namespace

node_guanQiaUI* node_guanQiaUI::find(engine::Engine& engine, const char* caller) {
  return componentAt<node_guanQiaUI>(engine, scene_names::kLevelHud, caller);
}

std::string node_guanQiaUI::inkText(float s) {
  const float percent = s * 100.0f;
  return std::to_string(static_cast<long>(std::nearbyint(percent))) + "%";
}

void node_guanQiaUI::describe(engine::FieldVisitor& f) {
  f.field("node_game", node_game);
  f.field("node_zhuYe", node_zhuYe);
  f.field("node_jieSuan", node_jieSuan);
  f.field("btn_sheZhi", btn_sheZhi);
  f.field("btn_dengPao", btn_dengPao);
  f.field("btn_shuaXin", btn_shuaXin);
  f.field("btn_xiaYiGuan", btn_xiaYiGuan);
  f.field("node_sheZhi", node_sheZhi);
  f.field("node_tiShi", node_tiShi);
  f.field("node_level", node_level);
  f.field("slider_huaBi", slider_huaBi);
  f.field("text_zongJinBi", text_zongJinBi);
  f.field("LinesDrawer", LinesDrawer);
  f.handler("goToGuanQia", [this](const engine::HandlerArgs& a) {
    if (a.empty())
      engine::log::warning("node_guanQiaUI.goToGuanQia: no level id given");
    else
      goToGuanQia(a[0]);
  });
  f.handler("set_slider_huaBi", [this](const engine::HandlerArgs& a) {
    char* end = nullptr;
    const float s = a.empty() ? 0 : std::strtof(a[0].c_str(), &end);
    if (a.empty() || *end != '\0')
      engine::log::warning("node_guanQiaUI.set_slider_huaBi: expected an ink fraction");
    else
      set_slider_huaBi(s);
  });
  f.handler("zhuYe", [this](const engine::HandlerArgs&) { zhuYe(); });
  f.handler("shuaXin", [this](const engine::HandlerArgs&) { shuaXin(); });
  f.handler("xiaYiGuan", [this](const engine::HandlerArgs&) { xiaYiGuan(); });
  f.handler("kanShiPinXiaYiGuan", [this](const engine::HandlerArgs&) { kanShiPinXiaYiGuan(); });
  f.handler("showNode_tishi", [this](const engine::HandlerArgs&) { showNode_tishi(); });
  f.handler("dengPao", [this](const engine::HandlerArgs&) { dengPao(); });
}

std::optional<float> node_guanQiaUI::gaugeValue() const {
  auto* gauge = slider_huaBi ? slider_huaBi->getComponent<engine::Slider>() : nullptr;
  if (!gauge) return std::nullopt;
  return gauge->value();
}

void node_guanQiaUI::onEnable() {
  ui::setLabelText(text_zongJinBi, std::to_string(PlayerData::getJinBi()), "node_guanQiaUI.onEnable");
  set_slider_huaBi(1);
  ui::requestBanner(engine(), "node_guanQiaUI.onEnable");
}

void node_guanQiaUI::start() {
  for (const engine::NodeRef& button : {btn_xiaYiGuan, btn_dengPao})
    if (button) ui::startBreathing(button.get(), button->localScale().x);
}

void node_guanQiaUI::goToGuanQia(const std::string& s) {
  setActive(LinesDrawer, false);
  // The swap waits a moment so the old level's end-of-frame work is done; the delay belongs to
  // no node, so it also completes when the HUD is switched off meanwhile.
  engine::Engine& eng = engine();
  engine::NodeRef drawer = LinesDrawer, container = node_level, game = node_game, self = nodeRef();
  levelSwapPending_ = true;
  const unsigned ticket = ++levelSwapTicket_;
  eng.tweens().delay(kLevelSwapDelay, [&eng, drawer, container, game, self, s, ticket] {
    node_guanQiaUI* hud = hudOf(self);
    if (hud && hud->levelSwapTicket_ != ticket) {
      engine::log::info("node_guanQiaUI.goToGuanQia: the player left before level " + s + " came; not loaded");
      return;
    }
    if (hud) hud->levelSwapPending_ = false;
    setActive(drawer, true);
    Global::destroyAllChildren(container.get());
    clearGameOver(game);
    auto source = eng.resources().loadTemplate(scene_names::levelTemplate(s));
    engine::Node* parent = eng.find(scene_names::kLevelContainer);
    if (!source || !parent) {
      engine::log::warning("node_guanQiaUI.goToGuanQia: no level template " + scene_names::levelTemplate(s) +
                           (parent ? "" : std::string(" or no ") + scene_names::kLevelContainer));
      return;
    }
    // Built switched off so that the level's controller wakes up already carrying its name.
    engine::Node* instance = eng.instantiate(*source, parent, false);
    instance->setName(scene_names::levelNodeName(s));
    instance->setActive(true);
    if (engine::Node* content = instance->findChild("node_neiRong")) content->setActive(true);
    // Every entry shows its own level's ink, whichever way it came (a skip leaves no refill).
    if (level* entered = instance->getComponent<level>(); entered && hud) hud->set_slider_huaBi(inkShareOf(*entered));
  });
  ui::buttonFeedback(engine());
  maybeShowInterstitial();
}

void node_guanQiaUI::maybeShowInterstitial() {
  if (!interstitial_schedule::isDue(PlayerData::getNowGuanQiaID(), Common::get().interstitial_guanQia)) return;
  if (engine::platform::isEditor() || !Common::get().KestradAD || !Common::get().interstitial) return;
  Common::get().callback_interstitialAdClosed = [](const engine::AdInfo& info) {
    GameAnalytics::adClick(info, 3);
    GameAnalytics::event("interstitialAdClosed_" + currentLevelTag());
  };
  if (HomeScreen* bridge = HomeScreen::find(engine(), "node_guanQiaUI.goToGuanQia")) bridge->ShowInterstitial();
  // The switch doubles as the cooldown: no interstitial until the delay gives it back.
  Common::get().interstitial = false;
  engine().tweens().delay(Common::get().interstitial_second, [] { Common::get().interstitial = true; });
  GameAnalytics::event("interstitialAdShow_" + currentLevelTag());
}

void node_guanQiaUI::set_slider_huaBi(float s) {
  auto* slider = slider_huaBi ? slider_huaBi->getComponent<engine::Slider>() : nullptr;
  if (!slider) {
    engine::log::warning("node_guanQiaUI.set_slider_huaBi: slider_huaBi has no Slider");
  } else {
    engine().tweens().value(slider, slider->value(), s, kGaugeTweenSeconds, [slider](float v) { slider->setValue(v); });
    engine::NodeRef caption(slider_huaBi->findChild("Text"));
    ui::setLabelText(caption, inkText(s), "node_guanQiaUI.set_slider_huaBi");
  }
  if (s > 0) return;
  if (auto* drawer = LinesDrawer ? LinesDrawer->getComponent<::LinesDrawer>() : nullptr)
    drawer->EndDraw();
  else
    engine::log::warning("node_guanQiaUI.set_slider_huaBi: no LinesDrawer to end the stroke");
}

void node_guanQiaUI::zhuYe() {
  // A level swap still on its way would otherwise load a level under home.
  ++levelSwapTicket_;
  levelSwapPending_ = false;
  setActive(LinesDrawer, false);
  clearGameOver(node_game);
  node().setActive(false);
  setActive(node_game, false);
  setActive(node_zhuYe, true);
  Global::destroyAllChildren(node_level.get());
  ui::buttonFeedback(engine());
}

void node_guanQiaUI::shuaXin() {
  level* current = level::current(engine(), "node_guanQiaUI.shuaXin");
  // Until the new attempt has read its id, a second press would enter a level that does not exist.
  if (levelSwapPending_ || (current && !current->entered())) {
    engine::log::info("node_guanQiaUI.shuaXin: a restart is already on its way; press ignored");
    return;
  }
  if (current) goToGuanQia(std::to_string(current->ID));
  set_slider_huaBi(1);
  ui::buttonFeedback(engine());
}

void node_guanQiaUI::advanceToNextLevel() {
  // A second skip or next before the first one's level has come (and been entered) would skip
  // that level unseen.
  // The level comes two frames after the press, so a double tap's second tap finds it entered:
  // the skip counts as on its way until that level has been on screen a moment. Any other swap
  // (restart, home, the level select) starts a new ticket and ends the wait.
  const level* current = levelIn(node_level);
  const double now = engine().time().realTime;
  const bool settling = skipTicket_ == levelSwapTicket_ && now - skipAt_ < kSkipSettleSeconds;
  if (levelSwapPending_ || (current && !current->entered()) || settling) {
    engine::log::info("node_guanQiaUI.xiaYiGuan: the next level is already on its way; press ignored");
    return;
  }
  const int count = static_cast<int>(Common::get().guanQiaPaiXu.size());
  if (PlayerData::getNowGuanQiaID() < count) PlayerData::setNowGuanQiaID(PlayerData::getNowGuanQiaID() + 1);
  if (const int number = level_choice::playableNumber("node_guanQiaUI.xiaYiGuan")) {
    goToGuanQia(Common::get().guanQiaPaiXu[number - 1]);
    skipTicket_ = levelSwapTicket_;
    skipAt_ = now;
  }
}

void node_guanQiaUI::xiaYiGuan() { advanceToNextLevel(); }

void node_guanQiaUI::kanShiPinXiaYiGuan() {
  if (!rewardedVideosOn()) {
    advanceToNextLevel();
    ui::buttonFeedback(engine());
    return;
  }
  engine::NodeRef self = nodeRef();
  Common::get().callback_videoAdClosed = [&owner = engine(), self](const engine::AdInfo& info) {
    toastAdInDebug(owner, info);
    if (node_guanQiaUI* hud = hudOf(self)) hud->advanceToNextLevel();
    GameAnalytics::adClick(info, 1);
  };
  ui::askForRewardedVideo(engine(), "node_guanQiaUI.kanShiPinXiaYiGuan");
  GameAnalytics::event("ad_xiaYiGuan_level_" + currentLevelTag());
  ui::buttonFeedback(engine());
}

void node_guanQiaUI::showLevelHint() {
  if (level* current = level::current(engine(), "node_guanQiaUI.showNode_tishi")) setActive(current->node_tiShi, true);
}

bool node_guanQiaUI::hintOffered() const {
  const level* current = levelIn(node_level);
  return current && !current->EndDraw;
}

// After the frame's tweens: a level swapped in by one is judged in the same frame, so its first
// frame never shows the old level's greyed hint.
void node_guanQiaUI::lateUpdate() {
  const bool offered = hintOffered();
  if (offered == hintGreyed_) showHintOffered(offered);
}

void node_guanQiaUI::showHintOffered(bool offered) {
  hintGreyed_ = !offered;
  auto* image = btn_dengPao ? btn_dengPao->getComponent<engine::Image>() : nullptr;
  if (!image) return;
  if (!offered) hintColor_ = image->color();
  image->setColor(offered ? hintColor_ : kGreyed);
}

bool node_guanQiaUI::refuseHintAfterDrawing() {
  if (hintOffered()) return false;
  Global::showTips(engine(), kNoHintAfterDrawing);
  ui::buttonFeedback(engine());
  return true;
}

void node_guanQiaUI::showNode_tishi() {
  if (refuseHintAfterDrawing()) return;
  if (!rewardedVideosOn()) {
    showLevelHint();
    ui::buttonFeedback(engine());
    return;
  }
  engine::NodeRef self = nodeRef();
  Common::get().callback_videoAdClosed = [&owner = engine(), self](const engine::AdInfo& info) {
    toastAdInDebug(owner, info);
    if (node_guanQiaUI* hud = hudOf(self)) hud->showLevelHint();
    GameAnalytics::adClick(info, 1);
    GameAnalytics::event("videoAdClosed_tiShi:" + currentLevelTag());
  };
  ui::askForRewardedVideo(engine(), "node_guanQiaUI.showNode_tishi");
  GameAnalytics::event("videoAdShow_tiShi:" + currentLevelTag());
  ui::buttonFeedback(engine());
}

void node_guanQiaUI::dengPao() {
  if (refuseHintAfterDrawing()) return;
  if (rewardedVideosOn()) {
    engine::NodeRef overlay = node_tiShi;
    Common::get().callback_videoAdClosed = [&owner = engine(), overlay](const engine::AdInfo& info) {
      toastAdInDebug(owner, info);
      setActive(overlay, true);
      GameAnalytics::adClick(info, 1);
    };
    ui::askForRewardedVideo(engine(), "node_guanQiaUI.dengPao");
    GameAnalytics::event("ad_level_" + currentLevelTag());
  } else {
    setActive(node_tiShi, true);
  }
  ui::buttonFeedback(engine());
}
