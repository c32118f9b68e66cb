// The runner's `attempt` command: one level attempt played as the level checker plays it (into
// the level through the start button, the stroke drawn through the input one move per frame,
// game time until the level is decided), so a script can win and lose levels by id.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

class ScriptRunner;

// words: "attempt" ID none|hint|quick-hint [DX DY]. Answers like every runner command, with the
// attempt's result (outcome, stars, ink, seconds, warnings).
nlohmann::json attemptCommand(engine::Engine& engine, ScriptRunner& runner, const std::vector<std::string>& words);

}  // namespace app
