// Component factories by type name.
#include "engine/core/registry.h"

namespace engine {

// Holds the process-wide table of component factories, built on first use and looked up by type
// name.
ComponentRegistry& ComponentRegistry::instance() {
  static ComponentRegistry registry;
  return registry;
}

// An unknown name gives null, so callers must check the result.
std::unique_ptr<Component> ComponentRegistry::create(std::string_view typeName) const {
  auto it = factories_.find(typeName);
  return it == factories_.end() ? nullptr : it->second();
}

bool ComponentRegistry::has(std::string_view typeName) const { return factories_.count(typeName) > 0; }

}  // namespace engine
