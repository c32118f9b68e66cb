// The endless "breathing" of the buttons that want attention: a pause, a swell by 0.1 and back.
#pragma once

namespace engine {
class Node;
}

namespace ui {

inline constexpr double kBreathHalfSeconds = 0.4;

// baseScale is the button's resting x scale. The pause is ⌊r / 100⌋ s for one r drawn from 60 to
// 100: whole-number division leaves it at 0 s except for r = 100 (1 s), as the game always had it.
void startBreathing(engine::Node* button, float baseScale);

}  // namespace ui
