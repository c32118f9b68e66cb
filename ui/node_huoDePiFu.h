// The skin-obtained popup: the new skin on a pulsing glow, closed back to the screen under it.
#pragma once

#include "engine/core/fields.h"
#include "engine/core/registry.h"

class node_huoDePiFu : public engine::Component {
 public:
  ENGINE_COMPONENT(node_huoDePiFu)

  engine::NodeRef node_zhuYe;
  engine::NodeRef img_guang;
  engine::NodeRef node_show;
  engine::TemplateRef node_dongHua;
  engine::NodeRef node_kuang;  // the card that pops in

  static constexpr double kGlowHalfSeconds = 0.4;
  static constexpr float kGlowLowAlpha = 0.4f;

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;
  void start() override;

  void guanBi();
};
