// One booted game shared by every benchmark that plays levels (the swarm and the level attempts):
// the engine, the store and the settings are process-wide, so a second booted engine in the same
// process would share them anyway. Headless, on the development host, seed 1, a data folder of its
// own in the temp folder, removed at exit.
#pragma once

#include <memory>
#include <sstream>

#include "app/level_attempt.h"
#include "app/runner.h"
#include "engine/core/context.h"
#include "engine/core/engine.h"

namespace bench {

struct GameSession {
  // The session is the benchmark's own: this object is a static, destroyed after the main thread's
  // own session (a thread_local) is gone, and the engine's teardown still resolves its references.
  engine::Context context;
  engine::Context::Scope bind{context};
  engine::Engine engine;
  std::ostringstream discard;
  std::unique_ptr<app::ScriptRunner> runner;
  std::unique_ptr<app::LevelAttempt> attempt;
  bool ready = false;  // the home screen showed

  GameSession();
  ~GameSession();
};

// Boots on first use.
GameSession& gameSession();

}  // namespace bench
