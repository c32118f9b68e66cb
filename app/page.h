// The game as a web page (the browser build only): the browser calls each frame, and the page's
// scripts (web/pre.js, the browser test) may ask the running game read-only questions.
#pragma once

namespace engine {
class Engine;
}

namespace app {

// Hands the frame loop to the browser; never comes back.
int runPageLoop(engine::Engine& engine);

}  // namespace app
