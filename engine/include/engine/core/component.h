// Base class of everything that gives a node behaviour. Hooks run in the order of the frame loop
// (engine.h): awake once, enable on each activation, start before the first update, then the
// per-frame hooks, disable on each deactivation and before destruction, destroy last.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace engine {

class Engine;
class Node;
class Collider;
struct Collision;
struct PointerEvent;
using TaskId = uint64_t;

// The per-frame hooks a component type defines itself; each frame phase calls its hook only on
// the components that have it.
enum FrameHook : unsigned { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kEveryFrameHook = 7 };
// Likewise the contact hooks: a collision begun with a stroke of a hundred colliders is handed
// only to the stroke's components that answer it.
enum ContactHook : unsigned { kCollisionBeginHook = 1, kTriggerBeginHook = 2, kEveryContactHook = 3 };

class Component : public Object {
 public:
  ~Component() override;

  Node& node() const { return *node_; }
  NodeRef nodeRef() const;
  Engine& engine() const;
  // The name this type is registered under (templates and the runner use it).
  virtual const char* typeName() const = 0;
  // Fields and handlers, declared once (see fields.h).
  virtual void describe(FieldVisitor& fields) { (void)fields; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  void destroy();  // queued to the end of the frame
  bool destroyPending() const { return destroyPending_; }

  // Which of fixedUpdate, update and lateUpdate this type defines (ENGINE_COMPONENT works it out);
  // a type that does not say gets all three called.
  virtual unsigned frameHooks() const { return kEveryFrameHook; }
  // Which of onCollisionBegin and onTriggerBegin it defines, the same way.
  virtual unsigned contactHooks() const { return kEveryContactHook; }

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // Physics, after the step that began the contact (trigger contacts go to onTriggerBegin).
  virtual void onCollisionBegin(const Collision& collision) { (void)collision; }
  virtual void onTriggerBegin(const Collision& collision) { (void)collision; }
  // Pointer events on interface nodes (input/pointer_events.h).
  virtual void onPointerDown(const PointerEvent& event) { (void)event; }
  virtual void onDrag(const PointerEvent& event) { (void)event; }
  virtual void onPointerUp(const PointerEvent& event) { (void)event; }
  virtual void onPointerClick(const PointerEvent& event) { (void)event; }
  // True when this component makes its node's rectangle catch the pointer (images, buttons).
  virtual bool receivesPointer() const { return false; }

  // Timed work owned by this component (task/scheduler.h). Tasks stop when the node is
  // deactivated or destroyed; timed calls (invoke, invokeRepeating) only when it is destroyed.
  TaskId afterFrames(int frames, std::function<void()> fn);
  TaskId afterSeconds(double seconds, std::function<void()> fn);
  TaskId atEndOfFrame(std::function<void()> fn);
  TaskId afterPhysicsStep(std::function<void()> fn);
  TaskId everyPhysicsStep(std::function<bool()> fn);  // resumes after each step while fn is true
  TaskId everyFrame(std::function<bool()> fn);        // resumes each frame while fn is true
  TaskId invoke(double delay, std::function<void()> fn);
  TaskId invokeRepeating(double delay, double interval, std::function<void()> fn);
  void cancelTask(TaskId id);
  void cancelAllTasks();

 private:
  friend class Node;
  friend class Engine;
  friend class Lifecycle;
  friend struct NodeInternals;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableHookRan_ = false;  // onEnable ran without a matching onDisable yet
  bool destroyPending_ = false;
};

// The frame hooks T defines or inherits from a type between it and Component: a hook T does not
// declare anywhere below Component is named as Component's own.
template <class T>
constexpr unsigned frameHooksOf() {
  unsigned hooks = 0;
  if (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) hooks |= kFixedUpdateHook;
  if (!std::is_same_v<decltype(&T::update), void (Component::*)()>) hooks |= kUpdateHook;
  if (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) hooks |= kLateUpdateHook;
  return hooks;
}

template <class T>
constexpr unsigned contactHooksOf() {
  unsigned hooks = 0;
  if (!std::is_same_v<decltype(&T::onCollisionBegin), void (Component::*)(const Collision&)>) hooks |= kCollisionBeginHook;
  if (!std::is_same_v<decltype(&T::onTriggerBegin), void (Component::*)(const Collision&)>) hooks |= kTriggerBeginHook;
  return hooks;
}

}  // namespace engine
