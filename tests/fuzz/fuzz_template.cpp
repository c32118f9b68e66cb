// Level and scene templates: any file read as a template (built held inactive, so only the
// loading of nodes and fields runs) and as a scene file through the background load (built, never
// activated), the two ways the game reads them.
#include "engine/content/scene_load.h"
#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "tests/fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& engine = fuzz::game();
  const std::string file = fuzz::inputFileInContent();
  fuzz::writeFile(file, data, size);
  if (auto source = engine::Template::load(file, "fuzz/input"))
    if (engine::Node* copy = engine.instantiate(*source, nullptr, false)) engine.destroy(copy);
  engine::SceneLoad load(engine, "fuzz/input");
  load.advance();
  load.advance();
  if (load.scene()) engine.unloadScene(*load.scene());
  engine.frame(1.0 / 60);
  fuzz::forgetLog();
  return 0;
}
