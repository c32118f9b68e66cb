// Eases a gauge towards a target: every frame the slider on this node moves one step of `suDu`
// towards `value` (the slider's own value at the first frame unless a template or code sets it).
#pragma once

#include "engine/core/fields.h"
#include "engine/core/registry.h"

class slider_huanDong : public engine::Component {
 public:
  ENGINE_COMPONENT(slider_huanDong)

  float value = 0;
  float suDu = 0.008f;

  void describe(engine::FieldVisitor& f) override;
  void start() override;
  void update() override;
};
