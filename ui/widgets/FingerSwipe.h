// The finger hint's gesture: while shown, the finger slides from `from` to `to` (local positions)
// and back, pressing at each end; the first touch of the player on the screen hides it (and its
// FingerTips brings it back later if the player is still stuck).
#pragma once

#include "engine/core/fields.h"
#include "engine/core/registry.h"

class FingerSwipe : public engine::Component {
 public:
  ENGINE_COMPONENT(FingerSwipe)

  engine::Vec2 from{0, 0};
  engine::Vec2 to{0, 0};
  float seconds = 1.2f;

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;
  void update() override;

 private:
  bool armed_ = false;  // a touch already down when the hint appears does not hide it
};
