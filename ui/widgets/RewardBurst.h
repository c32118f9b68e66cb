// Each time its node is shown, sends `count` reward icons (instances of `icon`, which carry
// node_xiaoHongBao) from this node, `spacing` seconds apart.
#pragma once

#include "engine/core/fields.h"
#include "engine/core/registry.h"

class RewardBurst : public engine::Component {
 public:
  ENGINE_COMPONENT(RewardBurst)

  engine::TemplateRef icon;
  int count = 6;
  float spacing = 0.07f;

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;
};
