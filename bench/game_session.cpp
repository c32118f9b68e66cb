// The benchmarks' booted game.
#include "game_session.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/front_end.h"
#include "engine/core/paths.h"

namespace bench {

// Boots the game headless and plays it to the home screen; `ready` stays false if either the scene
// or the home screen fails.
GameSession::GameSession() {
  app::Options options;
  options.editor = true;
  options.headless = true;
  options.seed = 1;
  // The process id keeps runs at the same time out of each other's data.
  options.dataDir = (std::filesystem::temp_directory_path() / ("buzzpaw-bench-" + std::to_string(getpid()))).string();
  app::configure(engine, options);
  if (!app::startScene(engine, options.scene)) return;
  runner = std::make_unique<app::ScriptRunner>(engine, discard);
  attempt = std::make_unique<app::LevelAttempt>(engine, *runner);
  std::string error;
  ready = attempt->reachHome(error);
}

GameSession::~GameSession() {
  // With an error code remove_all reports failure instead of throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(::engine::dataDir(), ignored);
}

GameSession& gameSession() {
  static GameSession session;
  return session;
}

}  // namespace bench
