// Many level attempts at once, for the level checker, the difficulty figure and the contact
// sheet. The game boots once, to its home screen, with a store in memory; every attempt is a
// fork of that process (the engine, the store and the game's settings are process-wide), so each
// starts from the same state, and answers come back as one JSON line through a pipe. As many run
// at a time as this process may use cores.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/level_attempt.h"
#include "app/options.h"

namespace engine {
class Engine;
}

namespace app {

class ScriptRunner;

// The cores this process may run on (its affinity mask), at least 1.
size_t usableCores();

// What a forked attempt does, from the home screen; its answer must be a JSON object. `index`
// is the job's place in the list.
using ForkedWork = std::function<nlohmann::json(engine::Engine&, ScriptRunner&, LevelAttempt&, size_t index)>;
// Progress after each answer: answers so far, answers in all.
using Progress = std::function<void(size_t done, size_t total)>;

// Runs `count` jobs; answers in the jobs' order. A job whose process could not start, died or
// answered nonsense gets {"error": why}.
std::vector<nlohmann::json> runForked(const Options& options, size_t count, const ForkedWork& work,
                                      const Progress& progress = {});

struct AttemptJob {
  std::string id;
  StrokeRequest stroke;
};

// Each job played through LevelAttempt::play; results in the jobs' order.
std::vector<AttemptResult> runAttempts(const Options& options, const std::vector<AttemptJob>& jobs,
                                       const Progress& progress = {});

}  // namespace app
