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
#ifdef __EMSCRIPTEN__
  // The page's frames come after main has been left (the browser calls each one), and leaving it
  // with WebAssembly's own exceptions runs the destructors on the way: the engine lives as long as
  // the page.
  static engine::Engine engine;
#else
  engine::Engine engine;
#endif
  app::configure(engine, *options);
  if (!options->script.empty()) return app::runScript(engine, *options);
  if (options->headless) return app::runHeadlessDemo(engine, *options);
  return app::runWindow(engine, *options);
}
