// The HUD's hint overlay: while it shows, the level's content is hidden so the hint has the
// screen; when it closes, the content is exactly as visible as before. Its box pops in with the
// "tipShow" effect and a short vibration. The close button is on the template.
#pragma once

#include "engine/core/registry.h"

class node_tiShi : public engine::Component {
 public:
  ENGINE_COMPONENT(node_tiShi)

  static constexpr double kPopSeconds = 0.28;
  static constexpr const char* kSound = "tipShow";
  static constexpr int kVibrationMs = 100;

  engine::NodeRef node_level;
  engine::NodeRef text;

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;
  void onDisable() override;
  void guanBi();

 private:
  engine::NodeRef hidden_;  // the level content this showing hid
  bool hiddenWasActive_ = false;
};
