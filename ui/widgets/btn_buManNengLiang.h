// A countdown bar: while its node is shown the energy button is hidden and the bar runs from full
// to empty over `duration` seconds; when it runs out (or the node is hidden) the node goes and the
// energy button comes back. Every showing starts from full.
#pragma once

#include "engine/core/fields.h"
#include "engine/core/registry.h"

class btn_buManNengLiang : public engine::Component {
 public:
  ENGINE_COMPONENT(btn_buManNengLiang)

  engine::NodeRef slider_buManNengLiang;
  engine::NodeRef btn_nengLiang;
  float duration = 24;

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;
  void onDisable() override;
};
