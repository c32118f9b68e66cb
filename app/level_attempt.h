// One level attempt played the way a player would: from the home screen into the level through
// the start button (and so through node_guanQiaUI.goToGuanQia), a stroke drawn through Input one
// move per frame, then game time until the attempt is decided. Used by the level checker and the
// headless demo.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/stroke_shapes.h"
#include "engine/core/math.h"

class level;

namespace engine {
class Engine;
}

namespace app {

class ScriptRunner;

// What the player does once the level is shown.
enum class StrokeKind {
  None,       // no stroke: the level is released as the drawer does when a stroke ends with one point
  Hint,       // the hint's points (node_tiShi's level_hint)
  QuickHint,  // the hint's path drawn twice as fast: the same shape for half the ink
  Lazy,       // one of the lazy set (stroke_shapes.h), by index
  Family,     // one of the family of player-like strokes, by index
};
const char* strokeKindName(StrokeKind kind);
StrokeKind strokeKindNamed(const std::string& name);

// What the player draws: the kind, which one of a set, and how far off its place.
struct StrokeRequest {
  StrokeKind kind = StrokeKind::None;
  int index = 0;
  engine::Vec2 offset{0, 0};  // world units
};

struct AttemptResult {
  std::string id;
  StrokeKind kind = StrokeKind::None;
  engine::Vec2 offset{0, 0};      // how far the stroke was drawn off its place, world units
  int index = 0;                  // which stroke of the lazy set or the family
  std::string stroke;             // its name ("dome small", "line low", ...), empty for the others
  std::string error;              // empty when the attempt could be played
  std::string outcome = "undecided";  // "won", "lost", "undecided", or "refused" (no stroke could be drawn)
  int stars = 0;
  float inkBudget = 0;
  float inkUsed = 0;
  double seconds = 0;             // from the end of the stroke to the decision
  std::vector<std::string> warnings;  // warning lines the attempt logged

  nlohmann::json toJson() const;
  static AttemptResult fromJson(const nlohmann::json& j);
};

// The dogs, the hives and the ink of a level as it opens.
LevelLayout layoutOf(const level& lv);

class LevelAttempt {
 public:
  LevelAttempt(engine::Engine& engine, ScriptRunner& runner);

  // Runs frames until the home screen shows; false (and error) when it does not within 15 s.
  bool reachHome(std::string& error);
  // From wherever the game is (home, results screen, HUD) into the level with this id. Called
  // with the seconds since the stroke ended, once per frame, until the attempt is decided.
  // The stroke is drawn offset from its place, as an unsteady hand would.
  AttemptResult play(const std::string& id, StrokeKind kind, engine::Vec2 offset = {0, 0},
                     const std::function<void(double secondsSinceStroke)>& everyFrame = {});
  AttemptResult play(const std::string& id, const StrokeRequest& stroke,
                     const std::function<void(double secondsSinceStroke)>& everyFrame = {});
  // Into the level with this id and no further: the level as it opens, the hint not yet shown.
  bool open(const std::string& id, std::string& error);

 private:
  bool goHome(std::string& error);
  bool enter(const std::string& id, std::string& error);
  bool draw(const std::vector<engine::Vec2>& points);

  engine::Engine& engine_;
  ScriptRunner& runner_;
};

}  // namespace app
