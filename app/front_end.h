// Starting the game: the engine with every component type, the first scene, and the front end
// that feeds it — a window in real time, the scripted runner, or the headless demo.
#pragma once

#include "app/options.h"

namespace engine {
class Engine;
}

namespace app {

// Applies the options: those of the process, then the engine's.
void configure(engine::Engine& engine, const Options& options);
// The options the whole process shares (folders, platform, log verbosity) and every component type
// registered: once, before any engine of the process runs.
void configureProcess(const Options& options);
// The options of one engine (its host bridge, its seed).
void configureEngine(engine::Engine& engine, const Options& options);
// Loads the scene and lets it replace whatever is there; false when it cannot be loaded.
bool startScene(engine::Engine& engine, const std::string& scenePath);
int runWindow(engine::Engine& engine, const Options& options);
int runScript(engine::Engine& engine, const Options& options);
int runHeadlessDemo(engine::Engine& engine, const Options& options);

}  // namespace app
