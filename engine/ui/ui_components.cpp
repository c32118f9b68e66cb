// The engine's interface component types, by name.
#include "engine/ui/ui_components.h"

#include "engine/core/registry.h"
#include "engine/ui/button.h"

namespace engine {

void registerUiComponents(ComponentRegistry& registry) { registry.add<Button>(); }

}  // namespace engine
