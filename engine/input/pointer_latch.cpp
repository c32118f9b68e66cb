// Per-frame latching of the primary pointer's raw events.
#include "engine/input/pointer_latch.h"

namespace engine {

void PointerLatch::down(Vec2 screenPx) {
  // A second finger or a repeated press while down only moves the one primary pointer.
  queue_.push_back({queuedHeld_ ? Kind::Move : Kind::Down, screenPx});
  queuedHeld_ = true;
}

void PointerLatch::move(Vec2 screenPx) { queue_.push_back({Kind::Move, screenPx}); }

void PointerLatch::up() {
  if (!queuedHeld_) return;  // a release with no press before it carries nothing
  Vec2 at = queue_.empty() ? position_ : queue_.back().position;
  queue_.push_back({Kind::Up, at});
  queuedHeld_ = false;
}

void PointerLatch::latch() {
  wentDown_ = false;
  wentUp_ = false;
  bool transitioned = false;
  while (!queue_.empty()) {
    const RawEvent& event = queue_.front();
    if (event.kind != Kind::Move) {
      if (transitioned) break;
      transitioned = true;
      transitionPosition_ = event.position;
      held_ = event.kind == Kind::Down;
      wentDown_ = held_;
      wentUp_ = !held_;
    }
    position_ = event.position;
    hasPosition_ = true;
    queue_.pop_front();
  }
}

}  // namespace engine
