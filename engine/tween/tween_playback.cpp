// Moving tweens through time: value tweens map a position to a loop and an eased progress;
// sequences walk their timeline loop by loop so that every callback on the way runs once per
// pass and every tween in them is left exactly at its start or end when passed over.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_record.h"

namespace engine {
namespace {

double snapToZero(double t) { return std::fabs(t) < kTweenTimeEpsilon ? 0 : t; }

}  // namespace

void TweenManager::step(TweenRecord& r, double dt) {
  if (targetGone(r)) {
    markDead(r);
    return;
  }
  r.stepped = true;
  r.elapsed += dt;
  double position = r.elapsed - r.delay;
  if (position < -kTweenTimeEpsilon) return;
  position = std::max(0.0, position);
  const bool ends = r.loops > 0 && position >= r.duration * r.loops - kTweenTimeEpsilon;
  if (ends) position = r.duration * r.loops;
  if (r.isSequence) playSequence(r, position, false);
  else applyValue(r, position, false);
  if (ends && r.alive) complete(r);
}

// position: time since the start, delay excluded, across all loops.
void TweenManager::applyValue(TweenRecord& r, double position, bool endOfLoop) {
  if (!r.begun) {
    r.begun = true;
    r.track->begin(r.relative);
  }
  const double d = r.duration;
  int64_t loop = 0;
  double progress = 1;
  if (d <= 0 || (r.loops > 0 && position >= d * r.loops - kTweenTimeEpsilon)) {
    loop = r.loops > 0 ? r.loops - 1 : 0;
  } else {
    loop = static_cast<int64_t>(std::floor(position / d));
    double into = position - static_cast<double>(loop) * d;
    if (d - into < kTweenTimeEpsilon) {
      ++loop;
      into = 0;
    }
    progress = endOfLoop ? 1 : into / d;
  }
  if (r.loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1 - progress;
  r.track->apply(applyEase(r.ease, static_cast<float>(progress)));
  if (r.alive && r.onUpdate) r.onUpdate();
}

// target: position across loops; stopAtLoopEnd ends the walk at the end of the current loop
// instead of starting the next one (completing an endless sequence).
void TweenManager::playSequence(TweenRecord& s, double target, bool stopAtLoopEnd) {
  if (!s.begun) {
    s.begun = true;
    if (s.duration <= 0 && s.loops < 0) {
      log::warning("tween.sequence: an empty sequence cannot loop forever; it plays once");
      s.loops = 1;
    }
  }
  const double d = s.duration;
  if (d <= 0) {
    renderSequence(s, 0, 0, s.freshLoop, true);
    s.freshLoop = false;
    return;
  }
  while (s.alive) {
    const bool last = stopAtLoopEnd || (s.loops > 0 && s.loop == s.loops - 1);
    double local = std::max(0.0, target - s.loop * d);  // rounding may put it a hair before the loop
    if (std::fabs(local - d) < kTweenTimeEpsilon) local = d;
    if (local < d || last) {
      local = std::min(local, d);
      moveInLoop(s, s.loopPos, local);
      s.loopPos = local;
      return;
    }
    moveInLoop(s, s.loopPos, d);
    if (!s.alive) return;
    ++s.loop;
    s.loopPos = 0;
    if (s.loopType == LoopType::Restart) {
      renderSequence(s, d, 0, false, false);  // back to every start value, no callbacks
      for (auto& item : s.items)
        if (item.child) slotRecord(item.child)->seqPos = -1;
      s.freshLoop = true;
    }
  }
}

// from, to: positions inside the current loop, in play direction.
void TweenManager::moveInLoop(TweenRecord& s, double from, double to) {
  const double d = s.duration;
  if (s.loopType == LoopType::Yoyo && s.loop % 2 == 1) {
    renderSequence(s, d - from, d - to, false, true);
    return;
  }
  const bool fresh = s.freshLoop;
  s.freshLoop = false;
  renderSequence(s, from, to, fresh, true);
}

// Plays the timeline from one position to another in either direction. Items are visited in
// the direction of play, so where two tweens change the same value the later one wins going
// forward and the earlier one going back.
void TweenManager::renderSequence(TweenRecord& s, double from, double to, bool includeFrom, bool callbacks) {
  const bool forward = to >= from;
  const size_t n = s.items.size();
  for (size_t k = 0; k < n && s.alive; ++k) {
    SequenceItem& item = s.items[forward ? k : n - 1 - k];
    const double relFrom = snapToZero(from - item.start);
    const double relTo = snapToZero(to - item.start);
    if (!item.child) {
      if (!callbacks || !item.callback) continue;
      const bool crossed = forward ? relTo >= 0 && (relFrom < 0 || (includeFrom && relFrom == 0))
                                   : relTo <= 0 && relFrom > 0;
      if (crossed) item.callback();
      continue;
    }
    TweenRecord& child = *slotRecord(item.child);
    if (!child.alive) continue;
    if (targetGone(child)) {
      markDead(child);
      continue;
    }
    if (forward ? relTo < 0 : child.seqPos < 0) continue;  // not reached
    const double local = relTo >= item.span - kTweenTimeEpsilon ? item.span : std::max(0.0, relTo);
    if (local == child.seqPos) continue;
    const double previous = child.seqPos;
    child.seqPos = local;
    playChild(child, local);
    if (forward && local >= item.span && previous < item.span && child.alive && child.onComplete)
      child.onComplete();
  }
}

void TweenManager::playChild(TweenRecord& child, double localTime) {
  double position = localTime - child.delay;
  if (position < 0) {
    if (!child.begun) return;  // still in its delay, never started
    position = 0;
  }
  applyValue(child, position, false);
}

}  // namespace engine
