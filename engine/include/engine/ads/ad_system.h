// The engine's ad services: the mediation SDK and the attribution SDK, the test-mode stand-ins
// until a phone build installs its own. The frame delivers the mediation's queued events once,
// right after host messages (engine.h, phase 1), by the clock that runs through pauses, so an ad
// on screen goes on while the game under it stands still.
#pragma once

#include <memory>

#include "engine/ads/ad_mediation.h"
#include "engine/ads/attribution.h"

namespace engine {

class AdStandIn;
class Engine;

class AdSystem {
 public:
  // The stand-ins, drawing their test-ad screen in this engine.
  explicit AdSystem(Engine& engine);
  ~AdSystem();
  AdSystem(const AdSystem&) = delete;
  AdSystem& operator=(const AdSystem&) = delete;

  AdMediation& mediation() { return *mediation_; }
  Attribution& attribution() { return *attribution_; }
  // Either may be nothing to keep the one in place.
  void setServices(std::unique_ptr<AdMediation> mediation, std::unique_ptr<Attribution> attribution);
  // The stand-in when it serves (the runner's `ads` command configures it), else nothing.
  AdStandIn* testMode();

  void deliver(double now) { mediation_->deliver(now); }

 private:
  std::unique_ptr<AdMediation> mediation_;
  std::unique_ptr<Attribution> attribution_;
};

}  // namespace engine
