// The results screen.
#include "ui/node_jieSuan.h"

#include <utility>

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
#include "ui/breathing.h"
#include "ui/button_feedback.h"
#include "ui/node_guanQiaUI.h"
#include "ui/screen_nodes.h"
#include "ui/video_offer.h"
#include "ui/widgets/RewardBurst.h"

using ui::setActive;

namespace {

constexpr int kResultVibrationMs = 200;
constexpr double kDogPoseDelay = 0.1;
constexpr double kEarnedPopDelay = 0.4;
// The angles of one loop, out to 180 degrees and back. It starts and ends on 0, so consecutive
// loops join without a jump. Nine steps of 0.06 seconds make 0.54 seconds a loop. 60 and 96 are
// also the resting marks for ×2 and ×3.
constexpr float kNeedleSwing[] = {0, 60, 96, 136, 180, 136, 96, 60, 0};

// Reads the level stored as current at the moment of the call, not comeFromID, so an event sent
// after a level change carries whatever is stored by then.
std::string currentLevelTag() { return GameAnalytics::levelTag(PlayerData::getNowGuanQiaID()); }

node_jieSuan* screenOf(const engine::NodeRef& node) { return node ? node->getComponent<node_jieSuan>() : nullptr; }

// The scale goes to zero at once, so the node stays invisible through the delay as well. The done
// action hangs on the tween's completion, so it does not run when there is no node.
void popIn(engine::Node* node, double delay, std::function<void()> done) {
  if (!node) return;
  node->setLocalScale(engine::Vec2{0, 0});
  engine::Tween pop = node->engine().tweens().scaleTo(node, 1.f, node_jieSuan::kPopSeconds).setDelay(delay);
  if (done) pop.onComplete(std::move(done));
}

}  // namespace

// Level numbers start at 1 and the list at 0: number 2 replaces the entry at index 1. The range
// check keeps number 0 from becoming index -1.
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

// The fields written by setOutcome are read here, so they must be set before the node is
// activated. Raising opening_ cuts off the timers, tweens and video callbacks of earlier openings:
// each carries the number it was made with and does nothing once that differs.
void node_jieSuan::onEnable() {
  ++opening_;
  leaving_ = false;
  multiplierTaken_ = false;
  spinMultiplier_ = 0;
  // A spin from an earlier opening would go on turning the needle. Its multiplier is cleared just
  // above, so nothing of it can reach this opening's coins.
  spin_.kill();
  // The label and the score list use the level number, while comeFromID stays the id that a
  // restart hands to the HUD.
  levelNumber_ = Common::levelNumberOf(std::to_string(comeFromID));

  if (engine::Node* lineError = engine().find(scene_names::kLineError)) lineError->setActive(false);
  setActive(LinesDrawer, false);
  setActive(node_guanQiaUI, false);
  // A lost attempt has nothing to show here: the stung dog stays on the board until the restart
  // swaps the level in, so neither this screen's cover nor an empty board flashes up for a frame.
  for (engine::Node* part : Global::getAllChildren(&node())) part->setActive(win);
  if (win)
    openWin();
  else
    openLoss();
  // Set after the loop above, which switches all direct children the same way, so that these two
  // calls have the last word on which face is shown.
  setActive(node_win, win);
  setActive(node_lose, !win);
  if (AudioController* audio = AudioController::find(engine(), "node_jieSuan.onEnable"))
    audio->PlayEffect(win ? kWinSound : kLoseSound, false, AudioController::kStoredVolume);
  GameAnalytics::event((win ? "level_win_" : "level_fail_") + currentLevelTag());
  Global::vibrator(engine(), kResultVibrationMs);
}

void node_jieSuan::openWin() {
  // A level may have switched some shared bodies off; the next one starts with all of them.
  for (engine::Node* body : Global::getAllChildren(engine().find(scene_names::kSharedBodies))) body->setActive(true);
  setActive(node_game, false);
  // An earlier opening may have hidden both: the button goes when the offer is taken, the whole
  // meter once the multiplied amount has popped in.
  setActive(node_fanBei, true);
  setActive(btn_kanShiPin, true);
  // The needle rests at the start of its swing, not on the mark an earlier opening left it at.
  if (engine::Node* pointer = needle()) pointer->setLocalRotation(kNeedleSwing[0]);
  Global::destroyAllChildren(node_level.get());

  ui::setLabelText(text_level, std::to_string(levelNumber_), "node_jieSuan.onEnable");
  // The label starts from the stored balance and the burst then counts it up. With 500 stored and
  // 40 earned it runs from 500 to 540, while the stored balance stays 500 until payCoins.
  ui::setLabelText(text_zongJinBi, std::to_string(PlayerData::getJinBi()), "node_jieSuan.onEnable");
  ui::setLabelText(text_huoDeJinBi, std::to_string(jiangLiJinBi), "node_jieSuan.onEnable");
  // The total shows what will be paid as the earned coins fly into it; it is paid on leaving.
  if (RewardBurst* coins = coinBurst()) coins->countUp(text_zongJinBi, PlayerData::getJinBi(), shownTotal());
  popIn(node_shuYing.get(), 0, nullptr);
  setNode_show();

  // Stars are lit by their order among the children: with deFen 2, indexes 0 and 1 are lit and the
  // rest are dark. The dark ones are switched off explicitly because an earlier win may have lit
  // them.
  const auto stars = Global::getAllChildren(node_xing.get());
  for (size_t i = 0; i < stars.size(); ++i)
    if (engine::Node* lit = stars[i]->findChild("img")) lit->setActive(static_cast<int>(i) < deFen);
  PlayerData::setGuanQiaDeFen(withScore(PlayerData::getGuanQiaDeFen(), levelNumber_, deFen));
}

// The restart goes through a short timer instead of a direct call because onEnable still has to
// set the faces, play the sound and send the event after this returns, and shuaXin switches this
// very node off.
void node_jieSuan::openLoss() {
  engine().tweens().delay(kLossRestartDelay, whileOpen(opening_, [](node_jieSuan& screen) { screen.shuaXin(); }));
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
  // The timer holds a node reference and its own copy of the name, not this screen, and tests the
  // reference before use, so a dog replaced before the pose starts is skipped.
  engine::NodeRef shown(dog);
  engine().tweens().delay(kDogPoseDelay, [shown, skin] {
    if (auto* animator = shown ? shown->getComponent<engine::Animator>() : nullptr) animator->play(skin + "_4");
  });
}

// Home, restart and next all call this before anything else, so two quick taps cannot pay twice.
// leaving_ stays set until the next onEnable, and it also stops the actions wrapped by whileOpen.
bool node_jieSuan::beginLeaving() {
  if (leaving_) return false;
  leaving_ = true;
  // Coins still in the air no longer move the total: the leaving tap settles it.
  if (RewardBurst* coins = coinBurst()) coins->stopCounting();
  return true;
}

RewardBurst* node_jieSuan::coinBurst() const {
  return node_huoDeJinBi ? node_huoDeJinBi->getComponentInChildren<RewardBurst>(true) : nullptr;
}

// Widened to 64 bits before adding, so a balance near the top of the int range does not overflow.
int64_t node_jieSuan::shownTotal() const { return static_cast<int64_t>(PlayerData::getJinBi()) + jiangLiJinBi; }

// Looks the component up afresh through the reference and compares the opening number. It does not
// look at leaving_, which lets xiaYiGuan finish its own exit through it.
node_jieSuan* node_jieSuan::openingOf(const engine::NodeRef& self, int opening) {
  node_jieSuan* screen = screenOf(self);
  return screen && screen->opening_ == opening ? screen : nullptr;
}

// The closure keeps a node reference and a number rather than this, so it can be held by a tween
// or a video callback for longer than the screen lasts. An action made in opening 3 does nothing
// once opening_ is 4.
std::function<void()> node_jieSuan::whileOpen(int opening, std::function<void(node_jieSuan&)> action) {
  return [self = nodeRef(), opening, action = std::move(action)] {
    node_jieSuan* screen = openingOf(self, opening);
    if (screen && !screen->leaving_) action(*screen);
  };
}

engine::Node* node_jieSuan::needle() const { return node_fanBei ? node_fanBei->findChild("img") : nullptr; }

void node_jieSuan::payCoins() { PlayerData::addJinBi(jiangLiJinBi); }

void node_jieSuan::zhuYe() {
  if (!beginLeaving()) return;
  // Must come before payCoins, because it may still multiply the amount: leaving with 50 coins
  // during a ×3 spin pays 150.
  settleNeedle(false);
  payCoins();
  node().setActive(false);
  setActive(node_zhuYe, true);
  Global::destroyAllChildren(node_level.get());
  ui::buttonFeedback(engine());
}

// A restart pays nothing: there is no payCoins here, and the next setOutcome overwrites the earned
// amount. The needle is still settled so that no spin runs on behind the restarted level.
void node_jieSuan::shuaXin() {
  if (!beginLeaving()) return;
  settleNeedle(false);
  // The level is not destroyed here: after a win it went when this screen opened, and after a
  // loss the level swap replaces it in the frame the new one arrives, so the board never shows
  // empty in between.
  node().setActive(false);
  setActive(node_game, true);
  setActive(node_guanQiaUI, true);
  // The leading :: names the component type; without it, node_guanQiaUI would mean the member
  // reference of the same name.
  if (auto* hud = node_guanQiaUI ? node_guanQiaUI->getComponent<::node_guanQiaUI>() : nullptr)
    hud->goToGuanQia(std::to_string(comeFromID));
  else
    engine::log::warning("node_jieSuan.shuaXin: node_guanQiaUI has no HUD component; no level");
  ui::buttonFeedback(engine());
  GameAnalytics::event("btn_shuaXin_" + currentLevelTag());
}

// The coins are paid at once and only the change of screen waits for the pop, so the payment does
// not depend on the animation finishing.
void node_jieSuan::xiaYiGuan() {
  if (!beginLeaving()) return;
  settleNeedle(false);
  payCoins();
  // beginLeaving has stopped the counting, perhaps halfway, so the label is set to the balance
  // just paid.
  ui::setLabelText(text_zongJinBi, std::to_string(PlayerData::getJinBi()), "node_jieSuan.xiaYiGuan");
  engine::NodeRef self = nodeRef();
  // Uses openingOf and not whileOpen: leaving_ is already true by now, and whileOpen would drop
  // the action that completes the exit.
  popIn(node_zongJinBi.get(), 0, [self, opening = opening_] {
    node_jieSuan* screen = openingOf(self, opening);
    if (!screen) return;
    Global::destroyAllChildren(screen->node_level.get());
    screen->node().setActive(false);
    setActive(screen->node_game, true);
    setActive(screen->node_guanQiaUI, true);
    if (auto* hud = screen->node_guanQiaUI ? screen->node_guanQiaUI->getComponent<::node_guanQiaUI>() : nullptr)
      hud->xiaYiGuan();
  });
  ui::buttonFeedback(engine());
  GameAnalytics::event("level_next_" + currentLevelTag());
}

// Asking for the video does not count as leaving, so leaving_ is only tested here and xiaYiGuan
// takes it later. In the editor, or when either ad flag is off, the next level comes at once
// without a video.
void node_jieSuan::kanShiPinXiaYiGuan() {
  if (leaving_) return;
  if (!engine::platform::isEditor() && Common::get().KestradAD && Common::get().rewarded) {
    // Stored before the video is asked for, so it is in place whenever the ad closes. If the
    // player has gone home or restarted by then, next() does nothing, but the ad is still
    // reported.
    Common::get().callback_videoAdClosed = [&owner = engine(), next = whileOpen(opening_, [](node_jieSuan& screen) { screen.xiaYiGuan(); })](
                                         const engine::AdInfo& info) {
      if (Common::get().debug) Global::showTips(owner, info.toString(), false, 1);
      next();
      GameAnalytics::adClick(info, 1);
    };
    ui::askForRewardedVideo(engine(), "node_jieSuan.kanShiPinXiaYiGuan");
    GameAnalytics::event("ad_btn_next_level_" + currentLevelTag());
  } else {
    xiaYiGuan();
  }
  ui::buttonFeedback(engine());
}

void node_jieSuan::kanShiPinHuoQuFanBeiJiangLi() {
  // The offer is once per opening, however many times its binding fires.
  if (leaving_ || multiplierTaken_) return;
  // Set before the video is requested rather than when it closes, so a second tap in between finds
  // the offer taken. Only onEnable resets it.
  multiplierTaken_ = true;
  setActive(btn_kanShiPin, false);
  if (!engine::platform::isEditor() && Common::get().KestradAD && Common::get().rewarded) {
    Common::get().callback_videoAdClosed = [&owner = engine(), spin = whileOpen(opening_, [](node_jieSuan& screen) { screen.runNeedle(); })](
                                         const engine::AdInfo& info) {
      if (Common::get().debug) Global::showTips(owner, info.toString(), false, 1);
      spin();
      GameAnalytics::adClick(info, 1);
    };
    ui::askForRewardedVideo(engine(), "node_jieSuan.kanShiPinHuoQuFanBeiJiangLi");
    GameAnalytics::event("ad_btn_fanBeiJiangLi_level_" + currentLevelTag());
  } else {
    runNeedle();
  }
  ui::buttonFeedback(engine());
}

void node_jieSuan::runNeedle() {
  engine::Node* pointer = needle();
  if (!pointer) {
    engine::log::warning("node_jieSuan.needle: node_fanBei has no needle \"img\"; no multiplier");
    return;
  }
  // Drawn before the needle moves, so a leaving tap in mid-spin already has a result to settle on.
  spinMultiplier_ = RandomHelper::GetNormalRandom(engine().random(), 2, 3);
  engine::TweenManager& tweens = engine().tweens();
  spin_ = tweens.sequence(pointer);
  for (float angle : kNeedleSwing) spin_.append(tweens.rotateTo(pointer, angle, kNeedleStepSeconds));
  // The last loop ends at angle 0; it is settleNeedle that then puts the needle on the mark of the
  // drawn multiplier.
  spin_.setLoops(kNeedleLoops).onComplete(whileOpen(opening_, [](node_jieSuan& screen) { screen.settleNeedle(true); }));
}

void node_jieSuan::settleNeedle(bool ranItsCourse) {
  // Taking the multiplier and zeroing it in one step means a spin is applied once. A leaving tap
  // with no spin running finds 0 and returns here with the coins unchanged.
  const int m = std::exchange(spinMultiplier_, 0);
  if (m == 0) return;
  // Stopped before the needle is placed, otherwise the running sequence would turn it off its mark
  // again and later complete.
  if (!ranItsCourse) spin_.kill();
  if (engine::Node* pointer = needle()) pointer->setLocalRotation(m == 2 ? kMarkTimesTwo : kMarkTimesThree);
  // Multiplied in 64 bits and then brought back into the int range. 40 coins at ×3 become 120, and
  // this field is what payCoins and shownTotal read afterwards.
  jiangLiJinBi = PlayerData::saturate(static_cast<int64_t>(jiangLiJinBi) * m);
  ui::setLabelText(text_huoDeJinBi, std::to_string(jiangLiJinBi), "node_jieSuan.needle");
  if (!ranItsCourse) return;
  Global::showTips(engine(), "Get " + std::to_string(jiangLiJinBi) + " gold coins", false, 1);
  // The extra coins fly to the total once the earned amount has popped back in.
  if (RewardBurst* coins = coinBurst()) coins->countOnTo(shownTotal());
  // The meter is hidden and the extra coins sent only after the new amount has popped in, and not
  // at all if the player leaves first.
  popIn(node_huoDeJinBi.get(), kEarnedPopDelay, whileOpen(opening_, [](node_jieSuan& screen) {
          setActive(screen.node_fanBei, false);
          if (RewardBurst* coins = screen.coinBurst()) coins->send();
        }));
}

void node_jieSuan::gai() { engine::log::info("GAI"); }
