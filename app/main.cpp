// The buzzpaw binary: a window where there is a display, the scripted runner or the headless
// demo where there is not.
#include <iostream>

#include "app/front_end.h"
#include "app/contact_sheet.h"
#include "app/level_checker.h"
#include "app/level_difficulty.h"
#include "app/options.h"
#include "engine/core/engine.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = app::parseOptions(argc, argv, error);
  if (!options) {
    std::cerr << "buzzpaw: " << error << "\n" << app::usage();
    return 2;
  }
  if (options->help) {
    std::cout << app::usage();
    return 0;
  }
  // Each checked attempt gets an engine of its own, in a process of its own.
  if (options->checkLevels) return app::runLevelChecker(*options);
  if (options->levelDifficulty) return app::runLevelDifficulty(*options);
  if (!options->contactSheetDir.empty()) return app::runContactSheet(*options);
  engine::Engine engine;
  app::configure(engine, *options);
  if (!options->script.empty()) return app::runScript(engine, *options);
  if (options->headless) return app::runHeadlessDemo(engine, *options);
  return app::runWindow(engine, *options);
}
