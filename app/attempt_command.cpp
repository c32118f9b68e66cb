// The runner's `attempt ID none|hint|quick-hint [DX DY]`.
#include "app/attempt_command.h"

#include <cmath>
#include <cstdlib>

#include "app/level_attempt.h"

namespace app {
namespace {

// Checks the words of an `attempt` command, plays the level through LevelAttempt on the caller's
// engine and runner, and turns the result into the JSON answer. Bad words get the usage text
// before an attempt is made, and both offsets must parse or neither is used.
bool parseOffset(const std::string& text, float& out) {
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  // A stroke further off than the screen is wide is a mistake in the script.
  return !text.empty() && *end == '\0' && std::isfinite(out) && std::fabs(out) <= 20;
}

}  // namespace

nlohmann::json attemptCommand(engine::Engine& engine, ScriptRunner& runner, const std::vector<std::string>& w) {
  const char* usage = "expected attempt ID none|hint|quick-hint [DX DY] (offset in world units, at most 20)";
  if (w.size() != 3 && w.size() != 5) return {{"ok", false}, {"error", usage}};
  const StrokeKind kind = strokeKindNamed(w[2]);
  // "none" is compared as a word, so any other name that does not give one of the two hint strokes
  // is refused.
  if (kind != StrokeKind::Hint && kind != StrokeKind::QuickHint && w[2] != "none")
    return {{"ok", false}, {"error", usage}};
  engine::Vec2 offset{0, 0};
  if (w.size() == 5 && !(parseOffset(w[3], offset.x) && parseOffset(w[4], offset.y)))
    return {{"ok", false}, {"error", usage}};
  LevelAttempt attempt(engine, runner);
  AttemptResult result = attempt.play(w[1], kind, offset);
  nlohmann::json answer = result.toJson();
  // `ok` follows the error text alone, not the outcome of the level.
  answer["ok"] = result.error.empty();
  if (!result.error.empty()) answer["error"] = result.error;
  else answer.erase("error");
  return answer;
}

}  // namespace app
