// What a value tween changes. A track reads its start value when the tween starts (after any
// delay, so a tween queued behind another picks up where that one left off) and is then given
// eased progress, 0 at the start value and 1 at the end value (beyond for overshooting curves).
#pragma once

#include <memory>
#include <utility>

#include "engine/core/math.h"

namespace engine::tween_detail {

inline float addValue(float a, float b) { return a + b; }
inline Vec2 addValue(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 addValue(Vec3 a, Vec3 b) { return a + b; }
inline Color addValue(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

class Track {
 public:
  virtual ~Track() = default;
  // relative: the end value given was an offset from the start value.
  virtual void begin(bool relative) = 0;
  virtual void apply(float progress) = 0;
};

template <class T, class Get, class Set>
class LerpTrack final : public Track {
 public:
  LerpTrack(Get get, Set set, T to) : get_(std::move(get)), set_(std::move(set)), to_(to) {}
  void begin(bool relative) override {
    from_ = get_();
    if (relative) to_ = addValue(from_, to_);
  }
  void apply(float progress) override { set_(lerp(from_, to_, progress)); }

 private:
  Get get_;
  Set set_;
  T from_{};
  T to_;
};

template <class T, class Get, class Set>
std::unique_ptr<Track> makeTrack(Get get, Set set, T to) {
  return std::make_unique<LerpTrack<T, Get, Set>>(std::move(get), std::move(set), to);
}

}  // namespace engine::tween_detail
