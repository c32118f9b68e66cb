// The tween manager's bookkeeping: slots and handles, making value tweens and sequences,
// killing, and the advance loop. Records are freed only in sweep(), after the loop, so a
// completion action can kill anything (itself included) while its own closure is still running.
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween_record.h"
#include "engine/tween/tween_time.h"

namespace engine {
namespace {

// Tweens and sequences live in reusable slots, and running_ lists the slot indices in creation
// order. Handles reach a record through find, which compares generations; markDead raises the
// generation, so handles go stale at once while the memory stays until the sweep that ends
// advance. A tween placed in a sequence is stepped and freed through it, not by the main loop.
// Slots of killed tweens thus come free only when advance runs.
template <class T>
std::unique_ptr<tween_detail::Track> valueTrack(T from, T to, std::function<void(T)> setter) {
  return tween_detail::makeTrack<T>([from] { return from; },
                                    [setter = std::move(setter)](T v) {
                                      // An empty setter is allowed; delay relies on that.
                                      if (setter) setter(v);
                                    },
                                    to);
}

}  // namespace

// Slot 0 stays empty so that index 0 can mean no owner, no child or an empty key.
TweenManager::TweenManager() : slots_(1) {}
TweenManager::~TweenManager() = default;

TweenKey TweenManager::create(std::unique_ptr<TweenRecord> record) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    // Growing the vector moves the slots but not the records, which sit behind unique_ptr, so a
    // TweenRecord reference held during a callback survives new tweens.
    slots_.emplace_back();
  }
  record->index = index;
  // Makes advance skip the tween during the frame it was made in.
  record->bornFrame = frameNow();
  slots_[index].record = std::move(record);
  running_.push_back(index);
  return {index, slots_[index].generation};
}

TweenRecord* TweenManager::find(TweenKey key) const {
  if (key.index == 0 || key.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[key.index];
  // A key {3, 5} stops matching once slot 3 reaches generation 6, even if a new tween has moved in
  // there.
  if (slot.generation != key.generation || !slot.record || !slot.record->alive) return nullptr;
  return slot.record.get();
}

// Does no checking beyond the lookup: the index must come from running_ or a record's items, and
// the result is null for a released slot.
TweenRecord* TweenManager::slotRecord(uint32_t index) const { return slots_[index].record.get(); }

int64_t TweenManager::frameNow() const { return frames_ ? *frames_ : advances_; }

bool TweenManager::targetGone(const TweenRecord& r) const {
  // A tween without a target has index 0 and cannot lose it.
  return r.target.index != 0 && findObject(r.target) == nullptr;
}

void TweenManager::markDead(TweenRecord& r) {
  if (!r.alive) return;
  r.alive = false;
  ++slots_[r.index].generation;
  // Children die with their sequence, so handles to them go stale as well.
  for (auto& item : r.items)
    if (item.child) markDead(*slotRecord(item.child));
}

void TweenManager::complete(TweenRecord& r) {
  // Dead before the action runs: a kill of the same handle from inside it finds nothing, so the
  // tween cannot complete twice.
  markDead(r);
  if (r.onComplete) r.onComplete();
}

void TweenManager::finish(TweenRecord& r) {
  if (!r.alive) return;
  // With the target gone, no final value is written and the completion action does not run.
  if (targetGone(r)) {
    markDead(r);
    return;
  }
  if (r.isSequence) {
    // An endless sequence is taken to the end of its current pass: duration 2 in loop 3 gives 4 *
    // 2 = 8.
    double end = r.loops > 0 ? r.duration * r.loops : (r.loop + 1) * r.duration;
    playSequence(r, end, r.loops < 0);
  } else if (r.owner) {
    applyValue(r, r.duration * r.loops, false);
  } else {
    // Still waiting counts as position 0: elapsed 0.3 with delay 0.5 is clamped from -0.2. An
    // endless tween has no final position, so it completes at the one it has reached.
    double position = std::max(0.0, r.elapsed - r.delay);
    applyValue(r, r.loops > 0 ? r.duration * r.loops : position, r.loops < 0);
  }
  // Applying the values can run user code that kills this tween; its completion is then skipped.
  if (r.alive) complete(r);
}

void TweenManager::kill(TweenKey key, bool completeIt) {
  TweenRecord* r = find(key);
  if (!r) return;
  if (completeIt) finish(*r);
  else markDead(*r);
}

Tween TweenManager::add(const Object* target, std::unique_ptr<tween_detail::Track> track, double duration) {
  auto record = std::make_unique<TweenRecord>();
  // The id is kept rather than the pointer, so targetGone can tell later that the object has been
  // destroyed.
  if (target) record->target = target->objectId();
  record->duration = checkedTime(duration, "tween");
  record->track = std::move(track);
  return Tween(this, create(std::move(record)));
}

Tween TweenManager::missing(const char* operation) {
  log::warning(std::string(operation) + ": no target given; nothing will move");
  return Tween();
}

Tween TweenManager::value(float from, float to, double duration, std::function<void(float)> setter) {
  return value(nullptr, from, to, duration, std::move(setter));
}
Tween TweenManager::value(Vec2 from, Vec2 to, double duration, std::function<void(Vec2)> setter) {
  return value(nullptr, from, to, duration, std::move(setter));
}
Tween TweenManager::value(Vec3 from, Vec3 to, double duration, std::function<void(Vec3)> setter) {
  return value(nullptr, from, to, duration, std::move(setter));
}
Tween TweenManager::value(Color from, Color to, double duration, std::function<void(Color)> setter) {
  return value(nullptr, from, to, duration, std::move(setter));
}
Tween TweenManager::value(const Object* target, float from, float to, double duration,
                          std::function<void(float)> setter) {
  return add(target, valueTrack(from, to, std::move(setter)), duration);
}
Tween TweenManager::value(const Object* target, Vec2 from, Vec2 to, double duration,
                          std::function<void(Vec2)> setter) {
  return add(target, valueTrack(from, to, std::move(setter)), duration);
}
Tween TweenManager::value(const Object* target, Vec3 from, Vec3 to, double duration,
                          std::function<void(Vec3)> setter) {
  return add(target, valueTrack(from, to, std::move(setter)), duration);
}
Tween TweenManager::value(const Object* target, Color from, Color to, double duration,
                          std::function<void(Color)> setter) {
  return add(target, valueTrack(from, to, std::move(setter)), duration);
}

Tween TweenManager::delay(double seconds, std::function<void()> done) {
  // The track writes nothing and serves only as a clock for onComplete. Having no target, it is
  // out of killTweensOf's reach and is stopped through its handle.
  return value(0.f, 1.f, seconds, nullptr).onComplete(std::move(done));
}

Sequence TweenManager::sequence(const Object* target) {
  auto record = std::make_unique<TweenRecord>();
  record->isSequence = true;
  if (target) record->target = target->objectId();
  return Sequence(this, create(std::move(record)));
}

int TweenManager::killTweensOf(const Object* target, bool completeThem) {
  if (!target) return 0;
  const ObjectId id = target->objectId();
  int stopped = 0;
  const size_t count = running_.size();  // tweens made by completion actions are not this call's
  for (size_t i = 0; i < count; ++i) {
    TweenRecord* r = slotRecord(running_[i]);
    // Owned tweens are judged by their sequence: only the sequence's own target counts here, not
    // those of its children.
    if (!r || !r->alive || r->owner || !(r->target == id)) continue;
    ++stopped;
    if (completeThem) finish(*r);
    else markDead(*r);
  }
  return stopped;
}

size_t TweenManager::activeCount() const {
  size_t n = 0;
  for (uint32_t index : running_) {
    const TweenRecord* r = slotRecord(index);
    // Dead records stay in running_ until the next sweep, so the list's size would count too many.
    if (r && r->alive && !r->owner) ++n;
  }
  return n;
}

void TweenManager::advance(double dt) {
  // A nested call would end in sweep and free records the outer loop is still stepping.
  if (advancing_) {
    log::error("tween.advance: called from inside a tween; ignored");
    return;
  }
  if (!std::isfinite(dt) || dt < 0) {
    log::warning("tween.advance: time step " + std::to_string(dt) + " is not usable; 0 used");
    dt = 0;
  }
  // Raised before the frame is read: without an outside counter, a tween made before the first
  // advance has bornFrame 0 and steps in frame 1, while one made by a callback during it has 1 and
  // waits.
  ++advances_;
  const int64_t frame = frameNow();
  advancing_ = true;
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    // Indexed afresh on each pass, because a callback may add tweens and reallocate running_.
    TweenRecord* r = slotRecord(running_[i]);
    if (!r || !r->alive || r->owner || r->bornFrame >= frame) continue;
    step(*r, dt);
  }
  advancing_ = false;
  sweep();
}

void TweenManager::sweep() {
  auto release = [this](uint32_t index) {
    slots_[index].record.reset();
    free_.push_back(index);
  };
  size_t kept = 0;
  // Survivors are packed to the front in their old order; kept never overtakes the reading
  // position.
  for (uint32_t index : running_) {
    TweenRecord* r = slotRecord(index);
    // A sequence's children leave the list at the first sweep after being placed; their records
    // stay reachable through its items.
    if (!r || r->owner) continue;  // freed with its sequence, or played by one
    if (r->alive) {
      running_[kept++] = index;
      continue;
    }
    // The children go first, as their indices are stored in the sequence's record, which the last
    // release destroys.
    for (auto& item : r->items)
      if (item.child) release(item.child);
    release(index);
  }
  running_.resize(kept);
}

}  // namespace engine
