// The primary pointer for game code and the interface: this frame's press state and position in
// screen, world and canvas space, and pointer events delivered to interface nodes. The front end
// (window event pump or scripted runner) feeds raw events at any time; Engine::frame latches them
// in its first phase. Mouse and first touch are one pointer.
//
// Across a pause (engine.h) the game sees a pointer that makes sense to it: in paused frames
// pointer events reach only nodes that run while paused, and the game's view (went down / held /
// went up and the position) stands still. A press the game saw when the pause began ends for
// it, where it last saw it, in the first frame after; a press made during a pause is never seen
// by the game, to its release.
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

  bool wentDown() const { return wentDown_; }
  bool held() const { return held_; }
  bool wentUp() const { return wentUp_; }
  Vec2 pointerScreen() const { return position_; }
  Vec2 pointerWorld() const { return world_; }
  // The pointer in the local space of an interface root ("Canvas"), i.e. canvas units.
  Vec2 pointerCanvas(const Node& canvas) const { return worldToCanvas(canvas, world_); }
  static Vec2 worldToCanvas(const Node& canvas, Vec2 world);
  static Vec2 canvasToWorld(const Node& canvas, Vec2 canvasPoint);

  // The pointer, where this frame's events left it, is over an active interface node that
  // catches it, as the tree stands when asked. Worked out on asking: nothing asks every frame,
  // and a walk of the whole tree every frame the pointer is known was most of a quiet frame.
  bool isPointerOverInterface() const;
  // The node the current press went to; nothing when not pressed or when it is gone.
  Node* pressedNode() const { return pressed_.get(); }
  // Takes the current press away from the node it went to, as a scrolling list does once the
  // finger drags it: that node gets its release now (a pressed look ends) and no click later.
  void cancelPress(Engine& engine);

 private:
  void press(Engine& engine, Vec2 at);
  void dragTo(Engine& engine, Vec2 at);
  void release(Engine& engine, Vec2 at);
  PointerEvent eventAt(Engine& engine, Vec2 at, NodeRef pressed);
  // The game's view of this frame's latch.
  void updateGameView(bool paused);

  PointerLatch latch_;
  bool wentDown_ = false;
  bool held_ = false;
  bool wentUp_ = false;
  Vec2 position_{};
  bool cutByPause_ = false;  // the game's press was held when a pause began
  bool notGames_ = false;    // the press in progress began during a pause (or outlived one)
  Vec2 world_{};
  bool positionKnown_ = false;     // as of this frame's latch
  const Engine* engine_ = nullptr;  // the engine of the last frame, for the question above
  NodeRef pressed_;
  Vec2 lastEventAt_{};
};

}  // namespace engine
