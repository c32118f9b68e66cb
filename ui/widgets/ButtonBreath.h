// A button that breathes on its own: from its first frame it shrinks by 0.08 over 1.2 s and grows
// back, forever.
#pragma once

#include "engine/core/registry.h"

class ButtonBreath : public engine::Component {
 public:
  ENGINE_COMPONENT(ButtonBreath)

  static constexpr float kShrink = 0.08f;
  static constexpr double kHalfSeconds = 1.2;

  void start() override;
};
