// A level attempt through the game's own paths: the runner's taps and touches reach the game
// through Input, exactly as a player's would.
#include "app/level_attempt.h"

#include <cmath>

#include "app/runner.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/colliders.h"
#include "foundation/common.h"
#include "foundation/player_data.h"
#include "foundation/scene_names.h"
#include "level/level.h"
#include "level/level_hint.h"
#include "level/node_daoJiShi.h"
#include "level/node_game.h"
#include "ui/node_jieSuan.h"

namespace app {

namespace {

constexpr const char* kHome = "Canvas/node_ui/node_zhuYe";
constexpr const char* kStartButton = "Canvas/node_ui/node_zhuYe/btn_kaiShiYouXi";
constexpr const char* kResults = "Canvas/node_ui/node_jieSuan";
// Beyond the countdown, how long an attempt may stay undecided before it is called so.
constexpr double kGraceSeconds = 3;
constexpr double kNoCountdownLimit = 20;

bool isActive(engine::Engine& engine, const char* path) {
  engine::Node* node = engine.find(path);
  return node && node->activeInHierarchy();
}

std::string text(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

}  // namespace

const char* strokeKindName(StrokeKind kind) {
  switch (kind) {
    case StrokeKind::None: return "none";
    case StrokeKind::Hint: return "hint";
    case StrokeKind::Lazy: return "lazy";
  }
  return "none";
}

nlohmann::json AttemptResult::toJson() const {
  return {{"id", id},           {"kind", strokeKindName(kind)}, {"offset", {offset.x, offset.y}}, {"error", error},   {"outcome", outcome},
          {"stars", stars},     {"inkBudget", inkBudget},       {"inkUsed", inkUsed}, {"seconds", seconds},
          {"warnings", warnings}};
}

AttemptResult AttemptResult::fromJson(const nlohmann::json& j) {
  AttemptResult r;
  if (!j.is_object()) {
    r.error = "no answer from the attempt";
    return r;
  }
  r.id = j.value("id", "");
  std::string kind = j.value("kind", "none");
  r.kind = kind == "hint" ? StrokeKind::Hint : kind == "lazy" ? StrokeKind::Lazy : StrokeKind::None;
  if (auto it = j.find("offset"); it != j.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() &&
      (*it)[1].is_number())
    r.offset = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  r.error = j.value("error", "");
  r.outcome = j.value("outcome", "undecided");
  r.stars = j.value("stars", 0);
  r.inkBudget = j.value("inkBudget", 0.f);
  r.inkUsed = j.value("inkUsed", 0.f);
  r.seconds = j.value("seconds", 0.0);
  if (auto it = j.find("warnings"); it != j.end() && it->is_array())
    for (auto& w : *it)
      if (w.is_string()) r.warnings.push_back(w.get<std::string>());
  return r;
}

std::vector<engine::Vec2> lazyStroke(float x, float top) {
  std::vector<engine::Vec2> points;
  const float y = top + 0.25f, half = 0.9f, step = 0.15f;
  for (float dx = -half; dx <= half + 1e-4f; dx += step) points.push_back({x + dx, y});
  return points;
}

LevelAttempt::LevelAttempt(engine::Engine& engine, ScriptRunner& runner) : engine_(engine), runner_(runner) {}

bool LevelAttempt::reachHome(std::string& error) {
  auto answer = runner_.execute({"until", "active", kHome, "15"});
  if (answer.value("ok", false)) return true;
  error = "the home screen did not show within 15 s";
  return false;
}

bool LevelAttempt::goHome(std::string& error) {
  if (isActive(engine_, kHome)) return true;
  // Between the decision and the results screen neither is shown: let that moment pass first.
  runner_.execute({"until", "active", kResults, "1"});
  if (isActive(engine_, kResults))
    runner_.execute({"call", kResults, "node_jieSuan.zhuYe"});
  else if (isActive(engine_, scene_names::kLevelHud))
    runner_.execute({"call", scene_names::kLevelHud, "node_guanQiaUI.zhuYe"});
  if (runner_.execute({"until", "active", kHome, "3"}).value("ok", false)) return true;
  error = "cannot get back to the home screen";
  return false;
}

bool LevelAttempt::enter(const std::string& id, std::string& error) {
  const int number = Common::levelNumberOf(id);
  if (number > 0) PlayerData::setNowGuanQiaID(number);
  auto tap = runner_.execute({"tap", kStartButton});
  if (tap.value("hit", "") != kStartButton) {
    error = "the start button did not take the tap";
    return false;
  }
  // A level outside the order table is entered the way level select enters one.
  if (number == 0) runner_.execute({"call", scene_names::kLevelHud, "node_guanQiaUI.goToGuanQia", id});
  const std::string path = std::string(scene_names::kLevelContainer) + "/" + scene_names::levelNodeName(id);
  auto shown = runner_.execute({"until", "active", path, "1"});
  if (!shown.value("ok", false)) {
    error = "no level " + id + " was shown (is there a template " + scene_names::levelTemplate(id) + "?)";
    return false;
  }
  runner_.advanceFrames(2);  // the level's entry step
  return true;
}

bool LevelAttempt::draw(const std::vector<engine::Vec2>& points) {
  if (points.empty()) return false;
  auto at = [](engine::Vec2 p) { return std::vector<std::string>{text(p.x), text(p.y)}; };
  auto touch = [&](const char* action, engine::Vec2 p) {
    auto xy = at(p);
    runner_.execute({"touchw", action, xy[0], xy[1]});
    runner_.advanceFrames(1);
  };
  touch("down", points.front());
  for (size_t i = 1; i < points.size(); ++i) touch("move", points[i]);
  touch("up", points.back());
  return true;
}

AttemptResult LevelAttempt::play(const std::string& id, StrokeKind kind, engine::Vec2 offset,
                                 const std::function<void(double)>& everyFrame) {
  AttemptResult result;
  result.id = id;
  result.kind = kind;
  result.offset = offset;
  engine::log::takeRecent();
  if (!goHome(result.error) || !enter(id, result.error)) return result;

  engine::Node* container = engine_.find(scene_names::kLevelContainer);
  engine::Node* root = container ? container->child(0) : nullptr;
  level* lv = root ? root->getComponent<level>() : nullptr;
  node_game* game = node_game::find("level_attempt");
  if (!lv || !game) {
    result.error = "the level has no level component, or there is no game area";
    return result;
  }
  result.inkBudget = lv->csylNum;
  double limit = kNoCountdownLimit;
  if (engine::Node* countdown = lv->node_daoJiShi.get())
    if (auto* c = countdown->getComponent<node_daoJiShi>()) limit = c->second + kGraceSeconds;

  if (kind == StrokeKind::None) {
    lv->jieShuHuaXian();
  } else {
    std::vector<engine::Vec2> points;
    if (kind == StrokeKind::Hint) {
      engine::Node* hint = root->findPath("node_neiRong/node_tiShi");
      auto* h = hint ? hint->getComponent<level_hint>() : nullptr;
      if (h) points = h->points;
    } else if (!lv->node_mao.empty() && lv->node_mao.front()) {
      engine::Node* dog = lv->node_mao.front().get();
      auto* circle = dog->getComponent<engine::CircleCollider>();
      float radius = circle ? circle->radius() * dog->worldScale().y : 0.6f;
      points = lazyStroke(dog->worldPosition().x, dog->worldPosition().y + radius);
    }
    if (points.size() < 3) {
      result.error = std::string("no ") + strokeKindName(kind) + " stroke to draw (fewer than 3 points)";
      return result;
    }
    for (engine::Vec2& p : points) p = {p.x + offset.x, p.y + offset.y};
    draw(points);
  }
  if (!lv->EndDraw) {
    result.error = std::string("the ") + strokeKindName(kind) + " stroke did not end the drawing phase";
    return result;
  }
  result.inkUsed = lv->csylNum - lv->dqsyylNum;

  const double dt = runner_.frameLength();
  double t = 0;
  while (!game->gameOver && t < limit) {
    engine_.frame(dt);
    t += dt;
    if (everyFrame) everyFrame(t);
  }
  result.seconds = t;
  if (game->gameOver) {
    auto* results = game->node_jieSuan ? game->node_jieSuan->getComponent<node_jieSuan>() : nullptr;
    bool won = results && results->win;
    result.outcome = won ? "won" : "lost";
    result.stars = won ? results->deFen : 0;
  }
  for (const std::string& line : engine::log::takeRecent())
    if (line.rfind("info:", 0) != 0 && line.find("audio.open") == std::string::npos) result.warnings.push_back(line);
  return result;
}

}  // namespace app
