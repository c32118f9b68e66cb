// The finger hint's slide.
#include "ui/widgets/FingerSwipe.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/tween/tween_manager.h"

// Loops a tween on the node's local position and polls the input each frame for the press that
// hides it.
void FingerSwipe::describe(engine::FieldVisitor& f) {
  f.field("from", from);
  f.field("to", to);
  f.field("seconds", seconds);
}

void FingerSwipe::onEnable() {
  armed_ = false;
  node().setLocalPosition(from);
  engine().tweens()
      .moveLocal(&node(), engine::Vec3{to.x, to.y, node().localPosition().z}, seconds)
      .setEase(engine::Ease::InOutSine)
      .setLoops(-1, engine::LoopType::Yoyo);
}

void FingerSwipe::update() {
  const engine::Input& input = engine().input();
  // Tested before arming, so a press counts only if an earlier frame since showing saw no touch
  // held.
  if (armed_ && input.wentDown()) {
    node().setActive(false);
    return;
  }
  armed_ = armed_ || !input.held();
}
