// The engine's ad services.
#include "engine/ads/ad_system.h"

#include "engine/ads/test_mode_mediation.h"

namespace engine {

// Starts with the test-mode mediation and the recording attribution, so both services exist before
// setServices replaces either.
AdSystem::AdSystem(Engine& engine)
    : mediation_(std::make_unique<TestModeMediation>(engine)), attribution_(std::make_unique<RecordingAttribution>()) {}

AdSystem::~AdSystem() = default;

// A null argument keeps the service in place; a replacement frees the old one, so pointers from
// testMode() must not outlive it.
void AdSystem::setServices(std::unique_ptr<AdMediation> mediation, std::unique_ptr<Attribution> attribution) {
  if (mediation) mediation_ = std::move(mediation);
  if (attribution) attribution_ = std::move(attribution);
}

AdStandIn* AdSystem::testMode() { return dynamic_cast<TestModeMediation*>(mediation_.get()); }

}  // namespace engine
