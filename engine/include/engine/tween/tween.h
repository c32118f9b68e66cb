// Handles to running tweens and sequences. A handle is a slot index plus a generation, so once
// its tween has completed or been killed every call on it does nothing and isActive() is false.
// A handle must not outlive the TweenManager that made it.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace engine {

class TweenManager;
struct TweenRecord;

// Restart jumps back to the start values at each loop; Yoyo plays every other loop backwards.
enum class LoopType { Restart, Yoyo };

struct TweenKey {
  uint32_t index = 0;  // 0 is "none"
  uint32_t generation = 0;
};

// Options may be set until the tween first advances (the frame after it was made); a tween
// placed in a sequence keeps the delay and loops it had when it was placed.
class Tween {
 public:
  Tween() = default;
  Tween& setEase(Ease ease);  // default Ease::OutQuad
  Tween& setDelay(double seconds);
  Tween& setLoops(int count, LoopType type = LoopType::Restart);  // −1: forever
  // The end value becomes an offset added to the start value.
  Tween& setRelative(bool relative = true);
  // Runs once, after the last loop, when the end values are in place.
  Tween& onComplete(std::function<void()> fn);
  // Runs after every change of the value.
  Tween& onUpdate(std::function<void()> fn);
  // complete: jump to the end values (the end of the current loop when looping forever) and run
  // the completion action; otherwise stop where it is.
  void kill(bool complete = false);
  bool isActive() const;

 private:
  friend class TweenManager;
  friend class Sequence;
  Tween(TweenManager* manager, TweenKey key) : manager_(manager), key_(key) {}
  TweenRecord* record() const;
  TweenManager* manager_ = nullptr;
  TweenKey key_;
};

// A timeline of tweens and callbacks, built before it first advances. Tweens placed in it stop
// running on their own and play at their place in it; its loops replay the whole timeline.
class Sequence {
 public:
  Sequence() = default;
  Sequence& append(Tween tween);              // after everything placed so far
  Sequence& join(Tween tween);                // at the start of the last one placed
  Sequence& insert(double at, Tween tween);   // at a time from the start
  Sequence& appendInterval(double seconds);   // a pause after everything placed so far
  Sequence& appendCallback(std::function<void()> fn);
  Sequence& setDelay(double seconds);
  Sequence& setLoops(int count, LoopType type = LoopType::Restart);  // −1: forever
  Sequence& onComplete(std::function<void()> fn);
  void kill(bool complete = false);           // as Tween::kill, callbacks on the way included
  bool isActive() const;
  double duration() const;                    // of one loop

 private:
  friend class TweenManager;
  Sequence(TweenManager* manager, TweenKey key) : manager_(manager), key_(key) {}
  TweenRecord* record() const;
  void place(double at, Tween tween, const char* operation);
  TweenManager* manager_ = nullptr;
  TweenKey key_;
};

}  // namespace engine
