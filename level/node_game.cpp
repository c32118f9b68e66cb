// The game root: the outcome of a level attempt, the frame-rate request and the day/night colours.
#include "level/node_game.h"

#include <ctime>

#include "engine/analytics/analytics.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/tween/tween_manager.h"
#include "foundation/common.h"
#include "foundation/global.h"
#include "foundation/player_data.h"
#include "foundation/scene_lookup.h"
#include "foundation/scene_names.h"
#include "foundation/wall_clock.h"
#include "level/level_screens.h"

namespace {

// Holds the state of an attempt and closes it. onEnable clears gameOver and settles the current
// level id; showNode_jieSuan raises the flag at once, hands the outcome to the results screen, and
// opens that screen after a delay. The colours take a separate path: setBgColor picks a palette by
// the local hour, and tweenPalette fades the background, HUD texts, coin chip and caption towards
// it.
constexpr double kPaletteSeconds = 0.46;

// Text that does not parse turns into white instead of failing.
engine::Color hexColor(const char* text) { return engine::Color::parse(text).value_or(engine::Color::white()); }

int localHour() {
  const std::time_t now = std::chrono::system_clock::to_time_t(wall_clock::now());
  std::tm local{};
  // Fills the caller's own tm, unlike localtime, which returns a shared buffer. The hour follows
  // the device's time zone.
  localtime_r(&now, &local);
  return local.tm_hour;
}

}  // namespace

node_game::Palette node_game::dayPalette() {
  // The colours are matched to Palette's members by position, so reordering those members means
  // reordering both palettes.
  return {hexColor("#F6F6F6"), hexColor("#546866"), hexColor("#FFFFFF"), hexColor("#546866"), hexColor("#FFFFFF")};
}

// At night the HUD's texts are light like the caption; the white coin chip is dimmed so that its
// light number still reads.
node_game::Palette node_game::nightPalette() {
  return {hexColor("#474747"), hexColor("#FFFFFF"), hexColor("#000000"), hexColor("#FFFFFF"), hexColor("#6B6B6B")};
}

// Both ends are included: day lasts from 8:00 to 17:59, and hour 18 is already night.
node_game::Palette node_game::paletteForHour(int hour) { return hour >= 8 && hour <= 17 ? dayPalette() : nightPalette(); }

void node_game::tweenPalette(engine::Engine& engine, const engine::NodeRef& background, const engine::NodeRef& caption,
                             const Palette& palette, const char* caller) {
  engine::TweenManager& tweens = engine.tweens();
  if (auto* image = background ? background->getComponent<engine::Image>() : nullptr)
    tweens.colorTo(image, palette.background, kPaletteSeconds);
  else
    engine::log::warning(std::string(caller) + ": the background has no Image");
  for (const char* path : {scene_names::kLevelTitle, scene_names::kHudCoinCount}) {
    engine::Node* node = engine.find(path);
    if (auto* text = node ? node->getComponent<engine::Label>() : nullptr)
      tweens.colorTo(text, palette.hudText, kPaletteSeconds);
    else
      engine::log::warning(std::string(caller) + ": no Label at " + path);
  }
  engine::Node* chip = engine.find(scene_names::kHudCoinChip);
  if (auto* image = chip ? chip->getComponent<engine::Image>() : nullptr)
    tweens.colorTo(image, palette.coinChip, kPaletteSeconds);
  else
    engine::log::warning(std::string(caller) + ": no Image at " + std::string(scene_names::kHudCoinChip));
  // The caption comes last, so the early return below skips only its own two fades.
  auto* label = caption ? caption->getComponent<engine::Label>() : nullptr;
  if (!label) {
    engine::log::warning(std::string(caller) + ": the caption has no Label");
    return;
  }
  tweens.colorTo(label, palette.caption, kPaletteSeconds);
  engine::Ref<engine::Label> outlined(label);
  // The outline is faded by writing the colour at each step, starting from its present value, so a
  // change begun midway does not jump. The reference stops the writes once the label is gone.
  tweens.value(label, label->outlineColor, palette.outline, kPaletteSeconds, [outlined](engine::Color c) {
    if (engine::Label* l = outlined.get()) l->outlineColor = c;
  });
}

node_game* node_game::find(engine::Engine& engine, const char* caller) {
  return componentAt<node_game>(engine, scene_names::kGame, caller);
}

void node_game::describe(engine::FieldVisitor& f) {
  f.field("node_bg", node_bg);
  f.field("text_wenTi", text_wenTi);
  f.field("node_guanQiaUI", node_guanQiaUI);
  f.field("node_jieSuan", node_jieSuan);
  f.field("nowGuanQiaID", nowGuanQiaID);
  f.field("gameOver", gameOver);
  f.handler("setBgColor", [this](const engine::HandlerArgs&) { setBgColor(); });
}

void node_game::awake() { engine().setTargetFrameRate(kTargetFrameRate); }

void node_game::onEnable() {
  // A saved id of 0 is replaced by 1 before it is read back, so nowGuanQiaID does not start at 0.
  if (PlayerData::getNowGuanQiaID() == 0) PlayerData::setNowGuanQiaID(1);
  nowGuanQiaID = PlayerData::getNowGuanQiaID();
  // Left true from the last attempt, this would make the next countdown stop itself on its first
  // update.
  gameOver = false;
}

void node_game::start() {
  if (Common::get().debug) Global::showTips(engine(), "访客ID：" + engine::Analytics::instance().custom().visitorId(), false, 1);
}

std::string node_game::captionFor(size_t dogs) {
  // A count of 0 also gets the singular text.
  return dogs > 1 ? "Draw one line to keep the dogs safe!" : "Draw one line to keep the dog safe!";
}

void node_game::showCaptionFor(size_t dogs) {
  if (auto* caption = text_wenTi ? text_wenTi->getComponent<engine::Label>() : nullptr)
    caption->setText(captionFor(dogs));
  else
    engine::log::warning("game.caption: text_wenTi has no Label");
  // Hidden with the HUD when the last attempt ended; each new attempt asks for the stroke again.
  if (engine::Node* caption = text_wenTi.get()) caption->setActive(true);
}

void node_game::showNode_jieSuan(bool win, int jiangLiJinBi, int comeFromID, int deFen,
                                 std::function<void()> callback) {
  // Raised now and not after the delay: the countdown checks it before declaring a win, so it
  // cannot report a second outcome while the results screen is still waiting.
  gameOver = true;
  if (engine::Node* hud = node_guanQiaUI.get()) hud->setActive(false);
  // The instruction to draw goes with the HUD: the attempt it asked for is over.
  if (engine::Node* caption = text_wenTi.get()) caption->setActive(false);
  if (auto* results = node_jieSuan ? node_jieSuan->getComponent<LevelResults>() : nullptr) {
    // Handed over before the delayed setActive below, so the screen already has its values when it
    // opens.
    results->setOutcome(win, jiangLiJinBi, comeFromID, deFen);
  } else {
    engine::log::warning("game.result: no results screen (node_jieSuan) wired on " + node().path());
  }
  engine::Ref<node_game> self(this);
  // If the game root is gone when the delay ends, nothing is shown and the callback does not run.
  // The callback is moved into the lambda because the parameter does not outlive this call.
  engine().tweens().delay(kResultsDelay, [self, callback = std::move(callback)] {
    node_game* game = self.get();
    if (!game) return;
    if (engine::Node* hud = game->node_guanQiaUI.get()) hud->setActive(true);
    if (engine::Node* results = game->node_jieSuan.get()) results->setActive(true);
    // The countdown passes nullptr, and calling an empty std::function would throw.
    if (callback) callback();
  });
}

// The hour is read once per call, so passing from 17:59 to 18:00 changes nothing here until the
// next call.
void node_game::setBgColor() { tweenPalette(engine(), node_bg, text_wenTi, paletteForHour(localHour()), "game.bgColor"); }
