// Self-breathing buttons.
#include "ui/widgets/ButtonBreath.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"

// Runs an endless yoyo tween based on the button's own scale, so one at 1.0 swings between 1.0 and
// 0.92.
void ButtonBreath::start() {
  const engine::Vec2 scale = node().localScale();
  engine().tweens()
      .scaleTo(&node(), engine::Vec2{scale.x - kShrink, scale.y - kShrink}, kHalfSeconds)
      .setLoops(-1, engine::LoopType::Yoyo);
}
