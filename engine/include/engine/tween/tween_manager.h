// The tween library: timed changes of values, node transforms and colours, with easing, delays,
// loops, completion actions and sequences. It runs in game time: Engine::frame calls advance()
// in its tween phase, and a tween made during a frame first advances in the next frame, so a
// 0 s tween completes at the next tween update. Tweens advance in the order they were made.
//
//   TweenManager& tweens = engine.tweens();
//   tweens.moveLocal(node, {x, y, z}, 0.5).setEase(Ease::OutBack).onComplete([] { ... });
//   tweens.delay(0.4, [] { ... });  // a timer that no node owns
//   tweens.scaleTo(button, 0.92f, 1.2).setLoops(-1, LoopType::Yoyo);  // breathing
//   Sequence pulse = tweens.sequence(button);
//   pulse.appendInterval(1).append(tweens.scaleTo(button, 1.1f, 0.4)).append(tweens.scaleTo(button, 1, 0.4))
//       .setLoops(-1);
//   tweens.killTweensOf(button);  // both stop where they are
//
// A tween with a target (a node, or the component whose colour it changes) stops silently,
// without its completion action, once the target is destroyed; a tween without one runs to its
// end whoever made it. Completion actions may make and kill tweens and destroy nodes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_track.h"

namespace engine {

class Node;

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // from → to, handed to setter (which may be empty: a timer). With a target the setter runs
  // only while the target lives, so it may hold the target's plain pointer.
  Tween value(float from, float to, double duration, std::function<void(float)> setter);
  Tween value(Vec2 from, Vec2 to, double duration, std::function<void(Vec2)> setter);
  Tween value(Vec3 from, Vec3 to, double duration, std::function<void(Vec3)> setter);
  Tween value(Color from, Color to, double duration, std::function<void(Color)> setter);
  Tween value(const Object* target, float from, float to, double duration, std::function<void(float)> setter);
  Tween value(const Object* target, Vec2 from, Vec2 to, double duration, std::function<void(Vec2)> setter);
  Tween value(const Object* target, Vec3 from, Vec3 to, double duration, std::function<void(Vec3)> setter);
  Tween value(const Object* target, Color from, Color to, double duration, std::function<void(Color)> setter);
  // The game's delay: a targetless value tween whose completion runs done.
  Tween delay(double seconds, std::function<void()> done);

  // Node tweens go from the node's value when they start to the one given. z is depth; world z
  // is the sum of the depths up the tree; rotation is about z in degrees, turned straight (a
  // turn of 180° or more is not replaced by the shorter way round).
  Tween moveLocal(Node* node, Vec3 to, double duration);
  Tween moveWorld(Node* node, Vec3 to, double duration);
  Tween moveLocalZ(Node* node, float z, double duration);
  Tween moveWorldZ(Node* node, float z, double duration);
  Tween scaleTo(Node* node, Vec2 to, double duration);
  Tween scaleTo(Node* node, float to, double duration);  // both axes
  Tween rotateTo(Node* node, float degrees, double duration);
  // Any component with `Color color() const` and `void setColor(Color)` (sprites, images, labels).
  template <class C>
  Tween colorTo(C* target, Color to, double duration);
  template <class C>
  Tween fadeTo(C* target, float alpha, double duration);

  // A sequence with a target stops silently when the target goes, like a tween.
  Sequence sequence(const Object* target = nullptr);

  // Every tween and sequence made with this target; complete as in Tween::kill. Tweens inside
  // a sequence belong to the sequence. Returns how many were stopped.
  int killTweensOf(const Object* target, bool complete = false);
  // Tweens and sequences running on their own.
  size_t activeCount() const;

  void advance(double dt);
  // Inside an engine the engine's frame counter tells "made this frame" apart; a manager used on
  // its own counts its advances instead.
  void followFrames(const int64_t* frameCount) { frames_ = frameCount; }

 private:
  friend class Tween;
  friend class Sequence;
  struct Slot {
    uint32_t generation = 1;
    std::unique_ptr<TweenRecord> record;
  };

  Tween add(const Object* target, std::unique_ptr<tween_detail::Track> track, double duration);
  Tween missing(const char* operation);
  TweenKey create(std::unique_ptr<TweenRecord> record);
  TweenRecord* find(TweenKey key) const;
  TweenRecord* slotRecord(uint32_t index) const;
  int64_t frameNow() const;
  bool targetGone(const TweenRecord& r) const;
  void markDead(TweenRecord& r);
  void complete(TweenRecord& r);
  void finish(TweenRecord& r);
  void kill(TweenKey key, bool complete);
  void sweep();

  // Playback (tween_playback.cpp).
  void step(TweenRecord& r, double dt);
  void applyValue(TweenRecord& r, double position, bool endOfLoop);
  void playSequence(TweenRecord& s, double target, bool stopAtLoopEnd);
  void moveInLoop(TweenRecord& s, double from, double to);
  void renderSequence(TweenRecord& s, double from, double to, bool includeFrom, bool callbacks);
  void playChild(TweenRecord& child, double localTime);

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> running_;  // made on their own, in order; swept after each advance
  int64_t advances_ = 0;
  const int64_t* frames_ = nullptr;
  bool advancing_ = false;
};

template <class C>
Tween TweenManager::colorTo(C* target, Color to, double duration) {
  if (!target) return missing("tween.colorTo");
  Ref<C> ref(target);
  return add(target,
             tween_detail::makeTrack<Color>([ref] { return ref ? ref->color() : Color{}; },
                                            [ref](Color c) {
                                              if (C* t = ref.get()) t->setColor(c);
                                            },
                                            to),
             duration);
}

template <class C>
Tween TweenManager::fadeTo(C* target, float alpha, double duration) {
  if (!target) return missing("tween.fadeTo");
  Ref<C> ref(target);
  return add(target,
             tween_detail::makeTrack<float>([ref] { return ref ? ref->color().a : 0.f; },
                                            [ref](float a) {
                                              if (C* t = ref.get()) {
                                                Color c = t->color();
                                                c.a = a;
                                                t->setColor(c);
                                              }
                                            },
                                            alpha),
             duration);
}

}  // namespace engine
