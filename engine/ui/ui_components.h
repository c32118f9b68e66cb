// Registers the engine's interface component types (Button) by name.
#pragma once

namespace engine {

class ComponentRegistry;

void registerUiComponents(ComponentRegistry& registry);

}  // namespace engine
