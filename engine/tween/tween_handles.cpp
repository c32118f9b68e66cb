// The fluent options of tween and sequence handles. Every call on a finished handle is a no-op.
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_record.h"
#include "engine/tween/tween_time.h"

namespace engine {
namespace {

// Handles hold only a manager and a key, and look their record up again for each option, so a
// finished tween is simply not found. Sequence calls build a list of items sorted by start time:
// place takes a tween in, marks it as owned and lengthens the sequence. From then on the tween's
// delay and loops are frozen, and once the sequence has been stepped it takes no more items. Loop
// counts are stored as -1 for endless, otherwise as 1 or more.
int checkedLoops(int count, const char* operation) {
  if (count == 0) {
    log::warning(std::string(operation) + ": 0 loops asked; it plays once");
    return 1;
  }
  return count < 0 ? -1 : count;
}

// A tween's place in a sequence is fixed when it is placed; changing its length afterwards
// would leave it overlapping whatever was placed after it.
bool timingFixed(const TweenRecord& r, const char* operation) {
  // The owner is the sequence's slot index; 0 means none, as slot 0 is not given to any record.
  if (!r.owner) return false;
  log::warning(std::string(operation) + ": the tween is in a sequence; its timing stays as placed");
  return true;
}

}  // namespace

// An empty handle has no manager. The pointer is for immediate use only: a later sweep may free
// the record.
TweenRecord* Tween::record() const { return manager_ ? manager_->find(key_) : nullptr; }

Tween& Tween::setEase(Ease ease) {
  // Allowed inside a sequence too, since the curve does not change the tween's length.
  if (TweenRecord* r = record()) r->ease = ease;
  return *this;
}

Tween& Tween::setDelay(double seconds) {
  if (TweenRecord* r = record(); r && !timingFixed(*r, "tween.setDelay")) r->delay = checkedTime(seconds, "tween.setDelay");
  return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
  if (TweenRecord* r = record(); r && !timingFixed(*r, "tween.setLoops")) {
    r->loops = checkedLoops(count, "tween.setLoops");
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::setRelative(bool relative) {
  if (TweenRecord* r = record()) r->relative = relative;
  return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
  if (TweenRecord* r = record()) r->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
  if (TweenRecord* r = record()) r->onUpdate = std::move(fn);
  return *this;
}

void Tween::kill(bool complete) {
  if (manager_) manager_->kill(key_, complete);
}

bool Tween::isActive() const { return record() != nullptr; }

TweenRecord* Sequence::record() const { return manager_ ? manager_->find(key_) : nullptr; }

void Sequence::place(double at, Tween tween, const char* operation) {
  TweenRecord* s = record();
  if (!s) return;
  if (s->stepped) {
    log::warning(std::string(operation) + ": the sequence already runs; nothing added");
    return;
  }
  // A key means something only to the manager that issued it; in another one the same index and
  // generation could name an unrelated tween.
  TweenRecord* child = tween.manager_ == manager_ ? tween.record() : nullptr;
  if (!child) {
    log::warning(std::string(operation) + ": the tween has ended or belongs elsewhere; nothing added");
    return;
  }
  // The owner test also stops one tween from being placed twice.
  if (child->owner || child->stepped) {
    log::warning(std::string(operation) + ": the tween already plays; nothing added");
    return;
  }
  // Loops of -1 would make the span below negative: a 2 second tween would count as -2.
  if (child->loops < 0) {
    log::warning(std::string(operation) + ": an endless tween inside a sequence plays once");
    child->loops = 1;
  }
  // From here on the manager's advance loop passes over the tween; the sequence plays it.
  child->owner = s->index;
  SequenceItem item;
  item.start = at;
  // The delay counts once, the duration once per loop: delay 0.5, duration 2 and 3 loops span 6.5
  // seconds.
  item.span = child->delay + child->duration * child->loops;
  item.child = child->index;
  // upper_bound lands behind items with the same start, so those keep the order in which they were
  // added.
  auto where = std::upper_bound(s->items.begin(), s->items.end(), at,
                                [](double t, const SequenceItem& i) { return t < i.start; });
  s->items.insert(where, std::move(item));
  s->lastStart = at;
  // An insert inside the present length does not shorten it: a 2 second tween at 1 leaves a
  // duration of 5 at 5.
  s->duration = std::max(s->duration, at + child->delay + child->duration * child->loops);
}

Sequence& Sequence::append(Tween tween) {
  if (TweenRecord* s = record()) place(s->duration, tween, "tween.sequence.append");
  return *this;
}

Sequence& Sequence::join(Tween tween) {
  // Starts with the item placed last: after appending tweens of 2 and 1 seconds, the joined one
  // starts at 2.
  if (TweenRecord* s = record()) place(s->lastStart, tween, "tween.sequence.join");
  return *this;
}

Sequence& Sequence::insert(double at, Tween tween) {
  place(checkedTime(at, "tween.sequence.insert"), tween, "tween.sequence.insert");
  return *this;
}

Sequence& Sequence::appendInterval(double seconds) {
  TweenRecord* s = record();
  if (!s) return *this;
  if (s->stepped) {
    log::warning("tween.sequence.appendInterval: the sequence already runs; nothing added");
    return *this;
  }
  // A join after the interval therefore starts where the gap starts, not where it ends.
  s->lastStart = s->duration;
  s->duration += checkedTime(seconds, "tween.sequence.appendInterval");
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
  TweenRecord* s = record();
  if (!s) return *this;
  if (s->stepped) {
    log::warning("tween.sequence.appendCallback: the sequence already runs; nothing added");
    return *this;
  }
  // lastStart stays untouched, so a join after a callback still lines up with the tween or
  // interval before it.
  SequenceItem item;
  item.start = s->duration;
  item.callback = std::move(fn);
  s->items.push_back(std::move(item));  // nothing placed so far starts later than the end
  return *this;
}

Sequence& Sequence::setDelay(double seconds) {
  if (TweenRecord* s = record()) s->delay = checkedTime(seconds, "tween.sequence.setDelay");
  return *this;
}

Sequence& Sequence::setLoops(int count, LoopType type) {
  if (TweenRecord* s = record()) {
    s->loops = checkedLoops(count, "tween.sequence.setLoops");
    s->loopType = type;
  }
  return *this;
}

Sequence& Sequence::onComplete(std::function<void()> fn) {
  if (TweenRecord* s = record()) s->onComplete = std::move(fn);
  return *this;
}

void Sequence::kill(bool complete) {
  if (manager_) manager_->kill(key_, complete);
}

bool Sequence::isActive() const { return record() != nullptr; }

double Sequence::duration() const {
  TweenRecord* s = record();
  // The length of one pass, without the sequence's own delay or loops.
  return s ? s->duration : 0;
}

}  // namespace engine
