// Many level attempts at once, for the level checker, the difficulty figure and the contact
// sheet, each from the same state: the game booted to its home screen with a store in memory.
// Two ways: processes (the game boots once and every attempt is a fork of that process, its
// answer one JSON line through a pipe) or threads (every attempt is a session of its own in this
// process, engine/core/context.h, which boots the game and plays). As many run at a time as this
// process may use cores.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/level_attempt.h"
#include "app/options.h"

namespace engine {
class Engine;
class SharedTemplates;
class SharedSoundLengths;
}

namespace app {

class ScriptRunner;

// The cores this process may run on (its affinity mask), at least 1.
size_t usableCores();

// What an attempt does, from the home screen; its answer must be a JSON object. `index` is the
// job's place in the list.
using ForkedWork = std::function<nlohmann::json(engine::Engine&, ScriptRunner&, LevelAttempt&, size_t index)>;
// Progress after each answer: answers so far, answers in all.
using Progress = std::function<void(size_t done, size_t total)>;

// Runs `count` jobs, one forked process each; answers in the jobs' order. A job whose process
// could not start, died or answered nonsense gets {"error": why}.
std::vector<nlohmann::json> runForked(const Options& options, size_t count, const ForkedWork& work,
                                      const Progress& progress = {});
// The same on threads of this process, one session per job (no renderer: the attempts play
// headless). A job whose boot failed, or whose work threw, gets {"error": why}; a crash is the
// whole process's.
std::vector<nlohmann::json> runThreaded(const Options& options, size_t count, const ForkedWork& work,
                                        const Progress& progress = {});

// What the sessions of one run read once for all of them: templates and scenes parsed, sound
// lengths measured.
struct SessionShares {
  std::shared_ptr<engine::SharedTemplates> templates;
  std::shared_ptr<engine::SharedSoundLengths> sounds;
  static SessionShares make();
};

// One job in a session of its own on the calling thread, booted to the home screen (what every
// thread of runThreaded does; the process's options applied already, configureProcess).
// What `shares` holds comes from there (read once for all the sessions that share it).
nlohmann::json runInSession(const Options& options, size_t index, const ForkedWork& work,
                            const SessionShares& shares = {});

struct AttemptJob {
  std::string id;
  StrokeRequest stroke;
};

// The order the jobs are started in: those that may play the whole countdown first.
std::vector<size_t> longestFirst(const std::vector<AttemptJob>& jobs);

// Each job played through LevelAttempt::play, in processes or on threads as the options say;
// results in the jobs' order.
std::vector<AttemptResult> runAttempts(const Options& options, const std::vector<AttemptJob>& jobs,
                                       const Progress& progress = {});

}  // namespace app
