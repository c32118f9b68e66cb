// Audio component registration.
#include "engine/audio/audio_components.h"

#include "engine/audio/audio_source.h"

namespace engine {

void registerAudioComponents(ComponentRegistry& registry) { registry.add<AudioSource>(); }

}  // namespace engine
