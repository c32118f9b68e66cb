// The breathing loop as one sequence owned by the button, so it ends with the button.
#include "ui/breathing.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "foundation/random_helper.h"

namespace ui {

void startBreathing(engine::Node* button, float baseScale) {
  if (!button) {
    engine::log::warning("ui.breathing: no button to animate");
    return;
  }
  const int pause = RandomHelper::GetNormalRandom(button->engine().random(), 60, 100) / 100;
  engine::TweenManager& tweens = button->engine().tweens();
  tweens.sequence(button)
      .appendInterval(pause)
      .append(tweens.scaleTo(button, engine::Vec2{baseScale + 0.1f, baseScale + 0.1f}, kBreathHalfSeconds))
      .append(tweens.scaleTo(button, engine::Vec2{baseScale, baseScale}, kBreathHalfSeconds))
      .setLoops(-1);
}

}  // namespace ui
