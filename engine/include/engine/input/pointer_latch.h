// The primary pointer as the game sees it: raw presses, moves and releases arrive from the front end
// at any moment and are latched once per frame into went-down / held / went-up. A frame takes at most
// one press or release, so a tap that starts and ends between two frames still shows one frame of
// went-down followed by one of went-up, and no tap is ever lost.
#pragma once

#include <deque>

#include "engine/core/math.h"

namespace engine {

class PointerLatch {
 public:
  void down(Vec2 screenPx);
  void move(Vec2 screenPx);
  void up();

  // Takes queued events up to (not including) the second press or release, and moves after it.
  void latch();

  bool wentDown() const { return wentDown_; }
  bool held() const { return held_; }
  bool wentUp() const { return wentUp_; }
  // Screen pixels after this frame's moves; false until the first event of any kind arrived.
  Vec2 position() const { return position_; }
  bool hasPosition() const { return hasPosition_; }
  // Where this frame's press or release happened (meaningful when wentDown / wentUp).
  Vec2 transitionPosition() const { return transitionPosition_; }

 private:
  enum class Kind { Down, Move, Up };
  struct RawEvent {
    Kind kind;
    Vec2 position;
  };
  std::deque<RawEvent> queue_;
  bool queuedHeld_ = false;  // the state the last queued event leaves the pointer in
  bool wentDown_ = false;
  bool held_ = false;
  bool wentUp_ = false;
  bool hasPosition_ = false;
  Vec2 position_{};
  Vec2 transitionPosition_{};
};

}  // namespace engine
