// The primary pointer for game code and the interface: this frame's press state and position in
// screen, world and canvas space, and pointer events delivered to interface nodes. The front end
// (window event pump or scripted runner) feeds raw events at any time; Engine::frame latches them
// in its first phase. Mouse and first touch are one pointer.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/pointer_events.h"
#include "engine/input/pointer_latch.h"

namespace engine {

class Engine;
class Node;

class Input {
 public:
  // Raw events, in screen pixels (origin top left, y down).
  void pointerDown(Vec2 screenPx);
  void pointerMove(Vec2 screenPx);
  void pointerUp();

  // Frame phase 1: latches this frame's state, then sends press, drag, release and click events.
  void beginFrame(Engine& engine);

  bool wentDown() const { return latch_.wentDown(); }
  bool held() const { return latch_.held(); }
  bool wentUp() const { return latch_.wentUp(); }
  Vec2 pointerScreen() const { return latch_.position(); }
  Vec2 pointerWorld() const { return world_; }
  // The pointer in the local space of an interface root ("Canvas"), i.e. canvas units.
  Vec2 pointerCanvas(const Node& canvas) const { return worldToCanvas(canvas, world_); }
  static Vec2 worldToCanvas(const Node& canvas, Vec2 world);
  static Vec2 canvasToWorld(const Node& canvas, Vec2 canvasPoint);

  // The pointer is over an active interface node that catches it (as of this frame's events).
  bool isPointerOverInterface() const { return overInterface_; }
  // The node the current press went to; nothing when not pressed or when it is gone.
  Node* pressedNode() const { return pressed_.get(); }

 private:
  void press(Engine& engine, Vec2 at);
  void dragTo(Engine& engine, Vec2 at);
  void release(Engine& engine, Vec2 at);
  PointerEvent eventAt(Engine& engine, Vec2 at, NodeRef pressed);

  PointerLatch latch_;
  Vec2 world_{};
  bool overInterface_ = false;
  NodeRef pressed_;
  Vec2 lastEventAt_{};
};

}  // namespace engine
