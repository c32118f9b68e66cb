// A level attempt through the game's own paths: the runner's taps and touches reach the game
// through Input, exactly as a player's would.
#include "app/level_attempt.h"

#include <cmath>

#include "actors/node_miFengWo.h"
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

// Plays one level from the home screen to its decision and reports what happened. A play call
// brings the game home, enters the level through the start button, works out the stroke from the
// level as it opened, feeds it in one point per frame, then advances frames until the game is over
// or a time limit passes. Actions go through the runner's commands, while nodes and components are
// read straight from the engine. A step that fails ends the attempt early with a message in the
// result, which can be written as JSON and read back.
constexpr const char* kHome = "Canvas/node_ui/node_zhuYe";
constexpr const char* kStartButton = "Canvas/node_ui/node_zhuYe/btn_kaiShiYouXi";
constexpr const char* kResults = "Canvas/node_ui/node_jieSuan";
// Beyond the countdown, how long an attempt may stay undecided before it is called so.
constexpr double kGraceSeconds = 3;
// The limit for a level without a countdown component. With one, the limit is its seconds plus the
// grace: a 10 s countdown gives 13 s.
constexpr double kNoCountdownLimit = 20;

// A path that finds no node counts as inactive, so callers need no separate check for a missing
// screen.
bool isActive(engine::Engine& engine, const char* path) {
  engine::Node* node = engine.find(path);
  return node && node->activeInHierarchy();
}

// Runner commands take strings, so coordinates pass through here. %g keeps six significant digits:
// 0.1234567 becomes "0.123457".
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
    case StrokeKind::QuickHint: return "quick-hint";
    case StrokeKind::Lazy: return "lazy";
    case StrokeKind::Family: return "family";
  }
  return "none";
}

// Compares against strokeKindName, so the two functions cannot drift apart for the kinds listed
// here. A new kind has to join this list as well, or its name reads back as None, just as an
// unknown name does.
StrokeKind strokeKindNamed(const std::string& name) {
  for (StrokeKind k : {StrokeKind::Hint, StrokeKind::QuickHint, StrokeKind::Lazy, StrokeKind::Family})
    if (name == strokeKindName(k)) return k;
  return StrokeKind::None;
}

// The outer braces become a JSON object because each entry is a pair that starts with a string,
// while the two numbers of the offset become an array, the shape fromJson checks for.
nlohmann::json AttemptResult::toJson() const {
  return {{"id", id},           {"kind", strokeKindName(kind)}, {"offset", {offset.x, offset.y}}, {"index", index}, {"stroke", stroke}, {"error", error},   {"outcome", outcome},
          {"stars", stars},     {"inkBudget", inkBudget},       {"inkUsed", inkUsed}, {"seconds", seconds},
          {"warnings", warnings}};
}

// Missing keys fall back to the defaults given here. Anything that is not an object becomes a
// result with its error set, so it is reported as an attempt that could not be played rather than
// as a lost one.
AttemptResult AttemptResult::fromJson(const nlohmann::json& j) {
  AttemptResult r;
  if (!j.is_object()) {
    r.error = "no answer from the attempt";
    return r;
  }
  r.id = j.value("id", "");
  std::string kind = j.value("kind", "none");
  r.kind = strokeKindNamed(kind);
  r.index = j.value("index", 0);
  r.stroke = j.value("stroke", "");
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

LevelLayout layoutOf(const level& lv) {
  LevelLayout layout;
  layout.ink = lv.csylNum;
  for (const engine::NodeRef& ref : lv.node_mao) {
    engine::Node* dog = ref.get();
    if (!dog) continue;
    // The radius is in world units: a collider radius of 0.5 on a dog scaled by 1.2 gives 0.6. A
    // dog without a circle collider gets 0.6 outright.
    auto* circle = dog->getComponent<engine::CircleCollider>();
    layout.dogs.push_back({dog->worldPosition().xy(), circle ? circle->radius() * dog->worldScale().y : 0.6f});
  }
  for (const engine::NodeRef& ref : lv.node_miFengWo) {
    engine::Node* hive = ref.get();
    if (!hive) continue;
    // The target is a position in the level's node_mao list and stays -1 when the hive has no
    // component or aims at none of those dogs.
    HiveSpot spot{hive->worldPosition().xy(), -1};
    if (auto* h = hive->getComponent<node_miFengWo>())
      for (size_t i = 0; i < lv.node_mao.size(); ++i)
        if (lv.node_mao[i].get() && lv.node_mao[i].get() == h->node_muBiao.get()) spot.target = static_cast<int>(i);
    layout.hives.push_back(spot);
  }
  return layout;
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
  // The results screen is tried before the HUD, and its own way home is used when it shows. If
  // neither is active nothing is called, and the 3 s wait below decides.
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
  // The level number must be stored before the tap, since the tap itself carries no level. An id
  // outside the order table has number 0 and leaves the stored number alone.
  if (number > 0) PlayerData::setNowGuanQiaID(number);
  auto tap = runner_.execute({"tap", kStartButton});
  // The tap reports the node it hit. Anything else, such as a panel lying over the button, means
  // the game was not started.
  if (tap.value("hit", "") != kStartButton) {
    error = "the start button did not take the tap";
    return false;
  }
  // A level outside the order table is entered the way level select enters one.
  if (number == 0) runner_.execute({"call", scene_names::kLevelHud, "node_guanQiaUI.goToGuanQia", id});
  // The path ends in this level's own node name, so the wait below cannot be satisfied by a
  // different level that is still showing.
  const std::string path = std::string(scene_names::kLevelContainer) + "/" + scene_names::levelNodeName(id);
  // An interstitial shown on the way in holds the level back until it closes (6 s headless).
  auto shown = runner_.execute({"until", "active", path, "10"});
  if (!shown.value("ok", false)) {
    error = "no level " + id + " was shown (is there a template " + scene_names::levelTemplate(id) + "?)";
    return false;
  }
  runner_.advanceFrames(2);  // the level's entry step
  return true;
}

// Each touch is followed by one frame, so the spacing of the points sets the drawing speed. The
// last point is sent twice, as a move and as the release: a stroke of 10 points takes 11 frames.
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

// The order counts: enter taps a button on the home screen, so it is tried only once goHome has
// succeeded.
bool LevelAttempt::open(const std::string& id, std::string& error) { return goHome(error) && enter(id, error); }

AttemptResult LevelAttempt::play(const std::string& id, StrokeKind kind, engine::Vec2 offset,
                                 const std::function<void(double)>& everyFrame) {
  return play(id, StrokeRequest{kind, 0, offset}, everyFrame);
}

namespace {

std::vector<engine::Vec2> hintPoints(engine::Node& root) {
  engine::Node* hint = root.findPath("node_neiRong/node_tiShi");
  auto* h = hint ? hint->getComponent<level_hint>() : nullptr;
  return h ? h->points : std::vector<engine::Vec2>{};
}

// The stroke asked for, from the level as it opened; its name when it is one of a set.
std::vector<engine::Vec2> strokeFor(const StrokeRequest& request, engine::Node& root, const level& lv,
                                    std::string& name) {
  switch (request.kind) {
    case StrokeKind::None: return {};
    case StrokeKind::Hint: return hintPoints(root);
    // Since draw spends one frame per point, spacing the points at twice the player's pace halves
    // the drawing time along the same path.
    case StrokeKind::QuickHint: return resample(hintPoints(root), 2 * kPlayerPace);
    case StrokeKind::Lazy:
    case StrokeKind::Family: {
      const LevelLayout layout = layoutOf(lv);
      const std::vector<NamedStroke> set =
          request.kind == StrokeKind::Lazy ? lazyStrokes(layout) : familyStrokes(layout);
      // An index outside the set gives an empty stroke, which play reports as having fewer than 3
      // points.
      if (request.index < 0 || static_cast<size_t>(request.index) >= set.size()) return {};
      name = set[static_cast<size_t>(request.index)].name;
      return set[static_cast<size_t>(request.index)].points;
    }
  }
  return {};
}

}  // namespace

AttemptResult LevelAttempt::play(const std::string& id, const StrokeRequest& request,
                                 const std::function<void(double)>& everyFrame) {
  const StrokeKind kind = request.kind;
  AttemptResult result;
  result.id = id;
  result.kind = kind;
  result.offset = request.offset;
  result.index = request.index;
  // The returned lines are dropped on purpose: what was logged before this attempt must not end up
  // among its warnings.
  engine::log::takeRecent();
  if (!open(id, result.error)) return result;

  engine::Node* container = engine_.find(scene_names::kLevelContainer);
  engine::Node* root = container ? container->child(0) : nullptr;
  level* lv = root ? root->getComponent<level>() : nullptr;
  node_game* game = node_game::find(engine_, "level_attempt");
  if (!lv || !game) {
    result.error = "the level has no level component, or there is no game area";
    return result;
  }
  result.inkBudget = lv->csylNum;
  double limit = kNoCountdownLimit;
  if (engine::Node* countdown = lv->node_daoJiShi.get())
    if (auto* c = countdown->getComponent<node_daoJiShi>()) limit = c->second + kGraceSeconds;

  if (kind == StrokeKind::None) {
    // No touch is sent in this case; the level is told directly that drawing has ended, and the
    // EndDraw check below applies to it too.
    lv->jieShuHuaXian();
  } else {
    std::vector<engine::Vec2> points = strokeFor(request, *root, *lv, result.stroke);
    if (points.size() < 3) {
      result.error = std::string("no ") + strokeKindName(kind) + " stroke to draw (fewer than 3 points)";
      return result;
    }
    // The points are a copy, so moving them leaves the level's own hint untouched.
    for (engine::Vec2& p : points) p = p + request.offset;
    // A long stroke takes seconds to draw, and bees that hunt from the start can end the attempt
    // meanwhile: the lost level is then replaced under the drawing finger.
    engine::Ref<level> held(lv);
    draw(points);
    // The raw pointer may be stale after drawing, so the level is fetched again through the
    // reference; null means it has been replaced.
    lv = held.get();
    if (!lv) {
      result.outcome = "lost";
      return result;
    }
  }
  if (!lv->EndDraw) {
    // A made-up stroke the drawer throws away (a dot on the interface, say) is one a player
    // could not draw there; the hint must always be drawable.
    if (kind == StrokeKind::Lazy || kind == StrokeKind::Family)
      result.outcome = "refused";
    else
      result.error = std::string("the ") + strokeKindName(kind) + " stroke did not end the drawing phase";
    return result;
  }
  // Budget less what is left: 500 with 380 remaining gives 120 used. It is read before the waiting
  // starts.
  result.inkUsed = lv->csylNum - lv->dqsyylNum;

  const double dt = runner_.frameLength();
  double t = 0;
  // Time counts from the end of the stroke, not from entry. A game already over here skips the
  // loop and reports 0 seconds.
  while (!game->gameOver && t < limit) {
    runner_.advanceFrames(1);
    t += dt;
    if (everyFrame) everyFrame(t);
  }
  result.seconds = t;
  // When the limit ran out first, the outcome keeps its default, "undecided". A finished game
  // without a results component counts as lost.
  if (game->gameOver) {
    auto* results = game->node_jieSuan ? game->node_jieSuan->getComponent<node_jieSuan>() : nullptr;
    bool won = results && results->win;
    result.outcome = won ? "won" : "lost";
    result.stars = won ? results->deFen : 0;
  }
  // Keeps a line unless it starts with "info:" or mentions audio.open anywhere.
  for (const std::string& line : engine::log::takeRecent())
    if (line.rfind("info:", 0) != 0 && line.find("audio.open") == std::string::npos) result.warnings.push_back(line);
  return result;
}

}  // namespace app
