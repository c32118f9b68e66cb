// The finger that shows how to play: whatever hides it brings it back 10 s later (a timer on its
// own transform), unless it is destroyed first. Showing it earlier does not stop that timer.
#pragma once

#include "engine/core/registry.h"

class FingerTips : public engine::Component {
 public:
  ENGINE_COMPONENT(FingerTips)

  static constexpr double kReshowSeconds = 10;

  void describe(engine::FieldVisitor& f) override;
  void onDisable() override;

  void kaiShiDongHuaJiShi();
  void tingZhiDongHuaJiShi() {}
};
