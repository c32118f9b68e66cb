// The test-ad screen the mediation stand-in draws over the game in a window: a dark cover that
// catches every touch, the ad's kind, a body to click, and a close button. A rewarded ad shows its
// countdown and offers "Skip" (closing early, no reward) until the close button appears.
#pragma once

#include "engine/ads/ad_types.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace engine {

class Engine;
class Label;
class TestModeMediation;

class AdTestScreen : public Component {
 public:
  ENGINE_COMPONENT(AdTestScreen)

  // A new root node of the active scene, so it is drawn over the game and hit first.
  static NodeRef open(Engine& engine, TestModeMediation& mediation, AdKind kind);

  void update() override;

 private:
  AdKind kind_ = AdKind::Interstitial;
  NodeRef countdown_;
  NodeRef close_;
  NodeRef skip_;
};

}  // namespace engine
