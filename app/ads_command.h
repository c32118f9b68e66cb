// The runner's `ads` command: configures and inspects the test-mode mediation stand-in (load
// latency, load and display failures, how shown ads end, clicks) so a script can drive every ad
// path of the game. docs/scripting.md lists its forms.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

// words[0] is "ads". Answers {"ok": ..., ...} like every runner command.
nlohmann::json adsCommand(engine::Engine& engine, const std::vector<std::string>& words);

}  // namespace app
