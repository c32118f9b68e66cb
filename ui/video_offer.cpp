// Rewarded-video offers.
#include "ui/video_offer.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"
#include "foundation/global.h"
#include "services/home_screen.h"

namespace ui {

namespace {

// Asks the ad bridge for a video and reports whether one was ready, and shakes a node through
// these sideways offsets. They shrink and end at 0, so the last step lands on the resting place.
constexpr float kShakeOffsets[] = {-18, 16, -12, 8, -4, 0};

}  // namespace

bool askForRewardedVideo(engine::Engine& engine, const char* caller) {
  HomeScreen* bridge = HomeScreen::find(engine, caller);
  if (!bridge) return false;
  // Read before the request, so the answer is the state at the tap and not one the request may
  // have changed.
  const bool ready = bridge->IsRewardedAdReady();
  // Asked even when not ready: the bridge keeps its own account of every request.
  bridge->ShowRewardedAd();
  if (!ready) Global::showTips(engine, kNoVideoToast, false, 1);
  return ready;
}

void shake(engine::Node* node) {
  if (!node) return;
  engine::TweenManager& tweens = node->engine().tweens();
  // Must come before the position is read, or a node caught in mid-shake would take a shifted
  // place as its rest.
  tweens.killTweensOf(node, true);
  const engine::Vec3 rest = node->localPosition();
  constexpr int steps = sizeof(kShakeOffsets) / sizeof(kShakeOffsets[0]);
  engine::Sequence sequence = tweens.sequence(node);
  // Offsets count from the rest, not from the step before: a rest x of 100 gives 82, 116, 88, 108,
  // 96, 100, at 0.05 s each.
  for (float dx : kShakeOffsets)
    sequence.append(tweens.moveLocal(node, engine::Vec3{rest.x + dx, rest.y, rest.z}, kShakeSeconds / steps));
}

}  // namespace ui
