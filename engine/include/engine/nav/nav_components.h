// Registers the path-finding component types (NavSurface, NavAgent) by name.
#pragma once

namespace engine {

class ComponentRegistry;

void registerNavComponents(ComponentRegistry& registry);

}  // namespace engine
