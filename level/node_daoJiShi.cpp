// The countdown: whole-second ticks after the stroke, the pulse of the last seconds, and the win.
#include "level/node_daoJiShi.h"

#include <cstdio>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/label.h"
#include "engine/tween/tween_manager.h"
#include "foundation/scene_lookup.h"
#include "foundation/scene_names.h"
#include "level/level.h"
#include "level/level_screens.h"
#include "level/node_game.h"

namespace {

// Counts down after the stroke and reports the win at zero. kaiShiDaoJiShi schedules Timer as a
// repeating task and keeps its id in tick_, where 0 means none is running; tingZhiDaoJiShi cancels
// the task and destroys the node, so stopping is final. update also watches gameOver, so an
// attempt decided elsewhere ends the count.
constexpr double kTickSeconds = 1.0;
constexpr float kPulseFrom = 3;
constexpr float kPulseScale = 1.24f;
constexpr double kPulseUpSeconds = 0.1;
constexpr double kPulseDownSeconds = 0.2;

}  // namespace

void node_daoJiShi::describe(engine::FieldVisitor& f) {
  f.field("txtTimer", txtTimer);
  f.field("second", second);
  f.handler("kaiShiDaoJiShi", [this](const engine::HandlerArgs&) { kaiShiDaoJiShi(); });
  f.handler("tingZhiDaoJiShi", [this](const engine::HandlerArgs&) { tingZhiDaoJiShi(); });
}

int node_daoJiShi::starsFor(float inkShare) {
  // Both bounds are strict: a share of exactly 0.66f earns 2 stars and exactly 0.33f earns 1.
  if (inkShare > 0.66f) return 3;
  if (inkShare > 0.33f) return 2;
  return 1;
}

void node_daoJiShi::showSeconds() {
  auto* label = txtTimer ? txtTimer->getComponent<engine::Label>() : nullptr;
  if (!label) {
    engine::log::warning("countdown.show: " + node().path() + " has no seconds label (txtTimer)");
    return;
  }
  // Shortest form: 10 shows as 10, 2.5 as 2.5.
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(second));
  label->setText(text);
}

void node_daoJiShi::onEnable() {
  // The level sets the length before it switches the countdown on: shown at once, the level's
  // first frame already has it rather than the template's text.
  if (node().destroyPending()) return;
  showSeconds();
}

void node_daoJiShi::start() {
  // A level's placeholder is replaced on activation and never shows anything itself.
  if (node().destroyPending()) return;
  showSeconds();
}

void node_daoJiShi::update() {
  node_game* game = node_game::find(engine(), "countdown.update");
  if (game && game->gameOver) tingZhiDaoJiShi();
}

void node_daoJiShi::kaiShiDaoJiShi() {
  if (tick_ != 0) return;
  // The first tick waits a full second, so a length of 10 stays on show for that second and runs
  // out 10 seconds after the start.
  tick_ = invokeRepeating(kTickSeconds, kTickSeconds, [this] { Timer(); });
}

void node_daoJiShi::tingZhiDaoJiShi() {
  if (tick_ != 0) cancelTask(tick_);
  tick_ = 0;
  node().destroy();
}

void node_daoJiShi::Timer() {
  second -= 1;
  showSeconds();
  // From 10, the pulse plays at 3, 2, 1 and 0. Growing and shrinking take 0.3 s together, so one
  // pulse is over before the next tick.
  if (second <= kPulseFrom) {
    engine::TweenManager& tweens = engine().tweens();
    engine::Node* self = &node();
    tweens.scaleTo(self, engine::Vec2{kPulseScale, kPulseScale}, kPulseUpSeconds).onComplete([&tweens, self] {
      tweens.scaleTo(self, engine::Vec2{1, 1}, kPulseDownSeconds);
    });
  }
  // A fractional length ends on the first tick at or below zero: 2.5 goes to 1.5, 0.5, then -0.5
  // and ends there.
  if (second > 0) return;
  tingZhiDaoJiShi();
  node_game* game = node_game::find(engine(), "countdown.timer");
  // An attempt that is already decided must not be reported again as a win.
  if (!game || game->gameOver) return;
  LevelHud* hud = componentAt<LevelHud>(engine(), scene_names::kLevelHud, "countdown.timer", "node_guanQiaUI");
  const std::optional<float> gauge = hud ? hud->gaugeValue() : std::nullopt;
  if (!gauge) engine::log::warning("countdown.timer: no ink slider on the HUD; the win counts 1 star");
  // Without a gauge the share counts as 0, for which starsFor gives 1.
  const int stars = starsFor(gauge ? *gauge : 0.0f);
  level* owner = level::ofContent(node());
  if (!owner) {
    engine::log::warning("countdown.timer: " + node().path() + " is not inside a level's content");
    return;
  }
  game->showNode_jieSuan(true, owner->jiangLiJinBi, owner->ID, stars, nullptr);
}
