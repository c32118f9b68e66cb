// The home screen.
#include "ui/node_zhuYe.h"

#include "audio/audio_controller.h"
#include "engine/analytics/analytics.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "engine/render/image.h"
#include "foundation/common.h"
#include "foundation/game_analytics.h"
#include "foundation/global.h"
#include "foundation/level_choice.h"
#include "foundation/player_data.h"
#include "foundation/scene_names.h"
#include "level/node_game.h"
#include "ui/banner.h"
#include "ui/breathing.h"
#include "ui/button_feedback.h"
#include "ui/node_guanQiaUI.h"
#include "ui/new_version.h"
#include "ui/screen_nodes.h"
#include "ui/skin_choice.h"

using ui::setActive;

// Puts the game into its home state on each enabling: game, HUD and line drawer off, coin total
// and dog redrawn from stored values. The start button then hides home, shows the game and HUD,
// and has the HUD open the current level; the other two buttons swap home for their own screen.
// Music and the button's breathing belong to start, so returning home does not begin them again.
void node_zhuYe::describe(engine::FieldVisitor& f) {
  f.field("node_game", node_game);
  f.field("node_level", node_level);
  f.field("node_guanQiaUI", node_guanQiaUI);
  f.field("node_guanQiaXuanZe", node_guanQiaXuanZe);
  f.field("node_piFuShangDian", node_piFuShangDian);
  f.field("node_sheZhi", node_sheZhi);
  f.field("text_zongJinBi", text_zongJinBi);
  f.field("LinesDrawer", LinesDrawer);
  f.field("btn_kaiShiYouXi", btn_kaiShiYouXi);
  f.field("img_mao", img_mao);
  f.handler("kaiShiYouXi", [this](const engine::HandlerArgs&) { kaiShiYouXi(); });
  f.handler("show_node_guanQiaXuanZe", [this](const engine::HandlerArgs&) { show_node_guanQiaXuanZe(); });
  f.handler("show_node_piFuShangDian", [this](const engine::HandlerArgs&) { show_node_piFuShangDian(); });
}

void node_zhuYe::onEnable() {
  if (engine::Node* lineError = engine().find(scene_names::kLineError)) lineError->setActive(false);
  // The leading :: is needed because the member node_game hides the class of the same name inside
  // this class.
  if (auto* game = node_game ? node_game->getComponent<::node_game>() : nullptr) game->gameOver = false;
  setActive(node_guanQiaUI, false);
  setActive(node_game, false);
  ui::setLabelText(text_zongJinBi, std::to_string(PlayerData::getJinBi()), "node_zhuYe.onEnable");
  setActive(LinesDrawer, false);
  // Runs before the dog is drawn, so the picture and the stored selection name the same skin.
  skin_choice::repair("node_zhuYe.onEnable");
  // The picture path is built from the worn skin's id: an id of "3" would give "Img/renWu/3_4".
  if (auto* dog = img_mao ? img_mao->getComponent<engine::Image>() : nullptr)
    dog->setPicture("Img/renWu/" + skin_choice::worn() + "_4");
  new_version::offerFromHome(engine());
  // The version offer above also runs in the editor; the banner request and the analytics event
  // below do not.
  if (engine::platform::isEditor()) return;
  ui::requestBanner(engine(), "node_zhuYe.onEnable");
  GameAnalytics::event("zhuYe");
}

void node_zhuYe::start() {
  if (btn_kaiShiYouXi) ui::startBreathing(btn_kaiShiYouXi.get(), btn_kaiShiYouXi->localScale().x);
  if (AudioController* audio = AudioController::find(engine(), "node_zhuYe.start")) audio->PlayBgm(kMusic, kMusicVolume);
}

void node_zhuYe::kaiShiYouXi() {
  Global::destroyAllChildren(node_level.get());
  // Switching off this node does not end the method; the steps below still run with home inactive.
  node().setActive(false);
  setActive(node_game, true);
  setActive(node_guanQiaUI, true);
  auto* hud = node_guanQiaUI ? node_guanQiaUI->getComponent<::node_guanQiaUI>() : nullptr;
  // Level numbers count from 1 and the order table from 0, so number 1 reads entry 0. A number of
  // 0 fails the condition, and no level is opened.
  if (!hud)
    engine::log::warning("node_zhuYe.kaiShiYouXi: node_guanQiaUI has no HUD component; no level");
  else if (const int number = level_choice::playableNumber("node_zhuYe.kaiShiYouXi"))
    hud->goToGuanQia(Common::get().guanQiaPaiXu[number - 1]);
  ui::buttonFeedback(engine());
  // The level is already open here, so in the editor only the analytics are left out.
  if (engine::platform::isEditor()) return;
  auto& analytics = engine::Analytics::instance();
  analytics.design().designEvent("enter");
  analytics.design().errorEvent(engine::ErrorSeverity::Info, "游戏开始");
  analytics.custom().customEvent("enter", {{"K1", "V1"}});
}

void node_zhuYe::show_node_guanQiaXuanZe() {
  node().setActive(false);
  setActive(node_guanQiaXuanZe, true);
  ui::buttonFeedback(engine());
}

void node_zhuYe::show_node_piFuShangDian() {
  node().setActive(false);
  setActive(node_piFuShangDian, true);
  ui::buttonFeedback(engine());
}
