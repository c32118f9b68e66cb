// Component basics and the timed-work shortcuts that forward to the scheduler.
#include "engine/core/check.h"
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/lifecycle.h"
#include "engine/core/tree_changes.h"
#include "engine/task/scheduler.h"

namespace engine {

// Links a component to its node and, through it, to the engine's scheduler and destroy queue. The
// timed-work calls pass the component along as the task's owner. They all go through engine(),
// which stops the program if the component is not on a node yet, so none of them can be used in a
// constructor.
Component::~Component() = default;

NodeRef Component::nodeRef() const { return NodeRef(node_); }
Engine& Component::engine() const {
  ENGINE_EXPECT(node_, "a component's engine asked before it is on a node");
  return node_->engine();
}

// Setting the same value again does nothing. Otherwise the flag is stored before Lifecycle is
// told, and the change is noted because the frame walk lists only enabled components and must be
// made again.
void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  noteTreeChange();
  Lifecycle::componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && node_ && node_->activeInHierarchy(); }

// Only queues the component; it is finalized when the engine flushes its destroy queues.
void Component::destroy() { engine().destroy(this); }

TaskId Component::afterFrames(int frames, std::function<void()> fn) {
  return engine().tasks().afterFrames(*this, frames, std::move(fn));
}
TaskId Component::afterSeconds(double seconds, std::function<void()> fn) {
  return engine().tasks().afterSeconds(*this, seconds, std::move(fn));
}
TaskId Component::atEndOfFrame(std::function<void()> fn) {
  return engine().tasks().atEndOfFrame(*this, std::move(fn));
}
TaskId Component::afterPhysicsStep(std::function<void()> fn) {
  return engine().tasks().afterPhysicsStep(*this, std::move(fn));
}
TaskId Component::everyPhysicsStep(std::function<bool()> fn) {
  return engine().tasks().everyPhysicsStep(*this, std::move(fn));
}
TaskId Component::everyFrame(std::function<bool()> fn) {
  return engine().tasks().everyFrame(*this, std::move(fn));
}
TaskId Component::invoke(double delay, std::function<void()> fn) {
  return engine().tasks().invoke(*this, delay, std::move(fn));
}
TaskId Component::invokeRepeating(double delay, double interval, std::function<void()> fn) {
  return engine().tasks().invokeRepeating(*this, delay, interval, std::move(fn));
}
void Component::cancelTask(TaskId id) { engine().tasks().cancel(id); }
// Takes the scheduler's path for a destroyed owner, though the component itself lives on.
void Component::cancelAllTasks() { engine().tasks().ownerDestroyed(*this); }

}  // namespace engine
