// The game's component types, one line each.
#include "foundation/game_components.h"

#include "audio/audio_controller.h"
#include "engine/core/registry.h"
#include "foundation/loading.h"
#include "foundation/node_tips.h"
#include "foundation/yanjiang_effect.h"

// Adds the four component types to the engine's one shared registry; a new type needs its own line
// here to be registered too.
void registerGameComponents() {
  auto& registry = engine::ComponentRegistry::instance();
  registry.add<loading>();
  registry.add<node_tips>();
  registry.add<yanjiang_effect>();
  registry.add<AudioController>();
}

