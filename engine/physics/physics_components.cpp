// Registration of the physics component types under their names.
#include "engine/physics/physics_components.h"

#include "engine/core/registry.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"

namespace engine {

void registerPhysicsComponents(ComponentRegistry& registry) {
  registry.add<RigidBody>();
  registry.add<CircleCollider>();
  registry.add<BoxCollider>();
  registry.add<PolygonCollider>();
  registry.add<EdgeCollider>();
}

}  // namespace engine
