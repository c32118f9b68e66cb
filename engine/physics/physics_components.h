// Registration of the physics component types under their names.
#pragma once

namespace engine {

class ComponentRegistry;

void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
