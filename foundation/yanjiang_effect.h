// The bee-vanish puff: on start it swells and fades out, then removes its node.
#pragma once

#include "engine/core/registry.h"

class yanjiang_effect : public engine::Component {
 public:
  ENGINE_COMPONENT(yanjiang_effect)

  float duration = 0.35f;
  float endScale = 1.6f;

  void describe(engine::FieldVisitor& f) override;
  void start() override;
};
