// Registers the audio component types by name.
#pragma once

#include "engine/core/registry.h"

namespace engine {

void registerAudioComponents(ComponentRegistry& registry);

}  // namespace engine
