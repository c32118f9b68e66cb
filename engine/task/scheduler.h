// Timed work owned by components. Tasks resume at a frame phase (after N frames, after S seconds
// of game time, at the end of the frame, after the next physics step, each frame or each physics
// step while a condition holds) and end when their owner's node is deactivated or destroyed.
// Timed calls (invoke, invokeRepeating) end only with their owner's destruction.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class TaskScheduler {
 public:
  TaskId afterFrames(Component& owner, int frames, std::function<void()> fn);
  TaskId afterSeconds(Component& owner, double seconds, std::function<void()> fn);
  TaskId atEndOfFrame(Component& owner, std::function<void()> fn);
  TaskId afterPhysicsStep(Component& owner, std::function<void()> fn);
  TaskId everyPhysicsStep(Component& owner, std::function<bool()> fn);
  TaskId everyFrame(Component& owner, std::function<bool()> fn);
  TaskId invoke(Component& owner, double delay, std::function<void()> fn);
  TaskId invokeRepeating(Component& owner, double delay, double interval, std::function<void()> fn);
  void cancel(TaskId id);
  bool isPending(TaskId id) const;
  size_t size() const { return tasks_.size(); }

  // Lifecycle notifications.
  void ownerDeactivated(Component& owner);
  void ownerDestroyed(Component& owner);

  // Frame phases (engine.h): the frame counter and clock are the engine's.
  void beginFrame(int64_t frame, double now) { frame_ = frame; now_ = now; }
  void runAfterPhysics();
  void runFramePhase();
  void runEndOfFrame();

 private:
  enum class Kind { Frames, Seconds, EndOfFrame, AfterPhysics, EveryPhysics, EveryFrame, Invoke, Repeating };
  struct Task {
    TaskId id;
    Ref<Component> owner;
    Component* ownerKey;
    Kind kind;
    int64_t dueFrame = 0;
    double dueTime = 0;
    double interval = 0;
    int64_t createdStep = 0;
    std::function<void()> fn;
    std::unique_ptr<std::function<bool()>> loop;  // a repeating task's body, kept in place
  };
  TaskId add(Component& owner, Kind kind, std::function<void()> fn, std::function<bool()> loop = {});
  template <class Pred>
  void run(Pred due);

  std::vector<Task> tasks_;
  TaskId nextId_ = 1;
  int64_t frame_ = 0;
  double now_ = 0;
  int64_t physicsSteps_ = 0;
};

}  // namespace engine
