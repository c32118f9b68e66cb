// The scheduler keeps tasks in creation order; each phase runs the due ones in that order.
// Work added while a phase runs waits for the next occasion of its kind.
#include "engine/task/scheduler.h"

#include <algorithm>

#include "engine/core/node.h"

namespace engine {

TaskId TaskScheduler::add(Component& owner, Kind kind, std::function<void()> fn, std::function<bool()> loop) {
  Task t;
  t.id = nextId_++;
  t.owner = Ref<Component>(&owner);
  t.ownerKey = &owner;
  t.kind = kind;
  t.createdStep = physicsSteps_;
  t.fn = std::move(fn);
  if (loop) t.loop = std::make_unique<std::function<bool()>>(std::move(loop));
  tasks_.push_back(std::move(t));
  return tasks_.back().id;
}

TaskId TaskScheduler::afterFrames(Component& owner, int frames, std::function<void()> fn) {
  TaskId id = add(owner, Kind::Frames, std::move(fn));
  tasks_.back().dueFrame = frame_ + std::max(1, frames);
  return id;
}

TaskId TaskScheduler::afterSeconds(Component& owner, double seconds, std::function<void()> fn) {
  TaskId id = add(owner, Kind::Seconds, std::move(fn));
  tasks_.back().dueTime = now_ + seconds;
  tasks_.back().dueFrame = frame_ + 1;
  return id;
}

TaskId TaskScheduler::atEndOfFrame(Component& owner, std::function<void()> fn) {
  return add(owner, Kind::EndOfFrame, std::move(fn));
}

TaskId TaskScheduler::afterPhysicsStep(Component& owner, std::function<void()> fn) {
  return add(owner, Kind::AfterPhysics, std::move(fn));
}

TaskId TaskScheduler::everyPhysicsStep(Component& owner, std::function<bool()> fn) {
  return add(owner, Kind::EveryPhysics, {}, std::move(fn));
}

TaskId TaskScheduler::everyFrame(Component& owner, std::function<bool()> fn) {
  TaskId id = add(owner, Kind::EveryFrame, {}, std::move(fn));
  tasks_.back().dueFrame = frame_ + 1;
  return id;
}

TaskId TaskScheduler::invoke(Component& owner, double delay, std::function<void()> fn) {
  TaskId id = add(owner, Kind::Invoke, std::move(fn));
  tasks_.back().dueTime = now_ + delay;
  tasks_.back().dueFrame = frame_ + 1;
  return id;
}

TaskId TaskScheduler::invokeRepeating(Component& owner, double delay, double interval, std::function<void()> fn) {
  TaskId id = add(owner, Kind::Repeating, std::move(fn));
  tasks_.back().dueTime = now_ + delay;
  tasks_.back().interval = interval;
  tasks_.back().dueFrame = frame_ + 1;
  return id;
}

void TaskScheduler::cancel(TaskId id) {
  for (auto& t : tasks_)
    if (t.id == id) t.ownerKey = nullptr;
}

bool TaskScheduler::isPending(TaskId id) const {
  for (auto& t : tasks_)
    if (t.id == id) return t.ownerKey != nullptr && t.owner;
  return false;
}

void TaskScheduler::ownerDeactivated(Component& owner) {
  for (auto& t : tasks_)
    if (t.ownerKey == &owner && t.kind != Kind::Invoke && t.kind != Kind::Repeating) t.ownerKey = nullptr;
}

void TaskScheduler::ownerDestroyed(Component& owner) {
  for (auto& t : tasks_)
    if (t.ownerKey == &owner) t.ownerKey = nullptr;
}

template <class Pred>
void TaskScheduler::run(Pred due) {
  // Only tasks that existed when the phase began take part; new ones wait.
  size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    Task& t = tasks_[i];
    // Whether it is due first: each phase passes over every task (a swarm's bees each keep one
    // for the physics steps), and only a due one needs its owner resolved. A task whose owner
    // went without word is dropped by the first phase it is due in.
    if (!t.ownerKey || !due(t)) continue;
    if (!t.owner) { t.ownerKey = nullptr; continue; }
    bool keep = false;
    if (t.loop) {
      // The call may add tasks and move the vector, but not the function it is running: that
      // lives on the heap until the task is erased, after the phase (a swarm's bees each run
      // one every physics step, and a copy of each cost more than the scheduling around it).
      std::function<bool()>& loop = *t.loop;
      keep = loop();
    } else {
      auto fn = t.kind == Kind::Repeating ? t.fn : std::move(t.fn);
      if (t.kind == Kind::Repeating) {
        keep = true;
        tasks_[i].dueTime += tasks_[i].interval > 0 ? tasks_[i].interval : 0;
        if (tasks_[i].interval <= 0) tasks_[i].dueFrame = frame_ + 1;
      }
      fn();
    }
    Task& after = tasks_[i];
    if (!keep) after.ownerKey = nullptr;
    else if (after.kind == Kind::EveryFrame) after.dueFrame = frame_ + 1;
  }
  tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return !t.ownerKey; }),
               tasks_.end());
}

void TaskScheduler::runAfterPhysics() {
  ++physicsSteps_;
  run([&](const Task& t) {
    return (t.kind == Kind::AfterPhysics || t.kind == Kind::EveryPhysics) && t.createdStep < physicsSteps_;
  });
}

void TaskScheduler::runFramePhase() {
  run([&](const Task& t) {
    switch (t.kind) {
      case Kind::Frames:
      case Kind::EveryFrame: return frame_ >= t.dueFrame;
      case Kind::Seconds:
      case Kind::Invoke:
      case Kind::Repeating: return now_ + 1e-9 >= t.dueTime && (t.kind != Kind::Repeating || t.interval > 0 || frame_ >= t.dueFrame);
      default: return false;
    }
  });
}

void TaskScheduler::runEndOfFrame() {
  // End-of-frame work asked for while this phase runs waits for the next frame's end.
  run([](const Task& t) { return t.kind == Kind::EndOfFrame; });
}

}  // namespace engine
