// Host messages: any node name, method and text posted to the booted game, delivered at the next
// frame as the host's would be. Input: node, NUL, method, NUL, text.
#include "engine/host/host_bridge.h"
#include "tests/fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& engine = fuzz::bootedGame();
  const std::vector<std::string> p = fuzz::parts(data, size, 3);
  engine.host().postMessage(p[0], p[1], p[2]);
  engine.frame(1.0 / 60);
  fuzz::forgetLog();
  return 0;
}
