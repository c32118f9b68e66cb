// The UI root "Canvas/node_ui": opens and closes the settings panel and keeps the ad bridge's
// node working but invisible, with a debug-only button that shows its test panel.
#pragma once

#include "engine/core/fields.h"
#include "engine/core/registry.h"

class node_ui : public engine::Component {
 public:
  ENGINE_COMPONENT(node_ui)

  engine::NodeRef node_sheZhi;
  engine::NodeRef btn_Kestrad;
  engine::NodeRef node_Kestrad;

  static constexpr float kAdPanelScale = 0.8f;
  static constexpr double kAdPanelTweenSeconds = 0.1;

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;

  void showNode_sheZhi();
  void hideNode_sheZhi();
  void showNode_Kestrad();
};
