// One place that lists every engine subsystem's component types.
#include "engine/engine_components.h"

#include "engine/audio/audio_components.h"
#include "engine/core/registry.h"
#include "engine/nav/nav_components.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_components.h"

namespace engine {

// Passes the one shared registry to each subsystem in turn, so it has to run before components of
// these types are created by name through ComponentRegistry.
void registerEngineComponents() {
  auto& registry = ComponentRegistry::instance();
  registerPhysicsComponents(registry);
  registerRenderComponents(registry);
  registerAudioComponents(registry);
  registerUiComponents(registry);
  registerNavComponents(registry);
}

}  // namespace engine
