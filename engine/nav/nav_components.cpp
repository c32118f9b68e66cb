// The path-finding component types, one line each.
#include "engine/nav/nav_components.h"

#include "engine/core/registry.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"

namespace engine {

void registerNavComponents(ComponentRegistry& registry) {
  registry.add<NavSurface>();
  registry.add<NavAgent>();
}

}  // namespace engine
