// Easing curves: how a tween's progress (0..1 of its time) becomes progress of its value.
// Back and elastic curves overshoot 0..1 on purpose.
#pragma once

namespace engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The eased value of t (0..1); every curve gives 0 at 0 and 1 at 1.
float applyEase(Ease ease, float t);

}  // namespace engine
