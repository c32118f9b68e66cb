// Latching the pointer each frame and dispatching pointer events to interface nodes.
#include "engine/input/input.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/input/hit_test.h"

namespace engine {
namespace {

// Components are gathered first: a handler may add components, or unload the whole scene.
template <class Hook>
void sendToComponents(Node* node, Hook hook) {
  if (!node) return;
  std::vector<Ref<Component>> receivers;
  for (const auto& component : node->components()) receivers.emplace_back(component.get());
  for (const auto& receiver : receivers)
    if (Component* component = receiver.get(); component && component->isActiveAndEnabled())
      hook(*component);
}

// While the game is paused only what runs through the pause (the ad's screen) takes the pointer.
Node* targetUnder(Engine& engine, Vec2 screen) {
  Node* target = pointerEventTarget(topmostPointerNode(engine, engine.camera().screenToWorld(screen)));
  return target && engine.paused() && !target->runsWhilePaused() ? nullptr : target;
}

}  // namespace

void Input::pointerDown(Vec2 screenPx) { latch_.down(screenPx); }
void Input::pointerMove(Vec2 screenPx) { latch_.move(screenPx); }
void Input::pointerUp() { latch_.up(); }

Vec2 Input::worldToCanvas(const Node& canvas, Vec2 world) {
  return canvas.worldMatrix().inverse().apply(world);
}

Vec2 Input::canvasToWorld(const Node& canvas, Vec2 canvasPoint) {
  return canvas.worldMatrix().apply(canvasPoint);
}

void Input::beginFrame(Engine& engine) {
  latch_.latch();
  if (latch_.wentDown()) {
    press(engine, latch_.transitionPosition());
    dragTo(engine, latch_.position());
  } else if (latch_.wentUp()) {
    dragTo(engine, latch_.transitionPosition());
    release(engine, latch_.transitionPosition());
  } else if (latch_.held()) {
    dragTo(engine, latch_.position());
  }
  updateGameView(engine.paused());
  // Read after the events: a click may have opened or closed a panel under the pointer.
  world_ = engine.camera().screenToWorld(position_);
  positionKnown_ = latch_.hasPosition();
  engine_ = &engine;
}

bool Input::isPointerOverInterface() const {
  return positionKnown_ && engine_ && topmostPointerNode(*engine_, world_) != nullptr;
}

void Input::updateGameView(bool paused) {
  wentDown_ = wentUp_ = false;
  if (paused) {
    if (held_) cutByPause_ = true;
    held_ = false;
    notGames_ = latch_.held();
    return;
  }
  if (cutByPause_) {
    cutByPause_ = false;
    wentUp_ = true;
    notGames_ = latch_.held();
    return;
  }
  if (notGames_) {
    // Its release is not the game's either; the next press is.
    notGames_ = latch_.held();
    return;
  }
  wentDown_ = latch_.wentDown();
  held_ = latch_.held();
  wentUp_ = latch_.wentUp();
  position_ = latch_.position();
}

PointerEvent Input::eventAt(Engine& engine, Vec2 at, NodeRef pressed) {
  PointerEvent event{at, engine.camera().screenToWorld(at), at - lastEventAt_, pressed};
  lastEventAt_ = at;
  return event;
}

void Input::press(Engine& engine, Vec2 at) {
  pressed_ = targetUnder(engine, at);
  lastEventAt_ = at;
  if (!pressed_) return;
  PointerEvent event = eventAt(engine, at, pressed_);
  sendToComponents(pressed_.get(), [&](Component& c) { c.onPointerDown(event); });
}

void Input::dragTo(Engine& engine, Vec2 at) {
  if (!pressed_ || at == lastEventAt_) return;
  PointerEvent event = eventAt(engine, at, pressed_);
  sendToComponents(pressed_.get(), [&](Component& c) { c.onDrag(event); });
}

void Input::release(Engine& engine, Vec2 at) {
  NodeRef pressed = pressed_;
  pressed_ = nullptr;
  if (!pressed) return;
  PointerEvent event = eventAt(engine, at, pressed);
  sendToComponents(pressed.get(), [&](Component& c) { c.onPointerUp(event); });
  // Tested after the release hook, so a pressed look that shrank the node does not shrink its target.
  if (pressed && targetUnder(engine, at) == pressed.get())
    sendToComponents(pressed.get(), [&](Component& c) { c.onPointerClick(event); });
}

void Input::cancelPress(Engine& engine) {
  NodeRef pressed = pressed_;
  pressed_ = nullptr;
  if (!pressed) return;
  PointerEvent event = eventAt(engine, latch_.position(), pressed);
  sendToComponents(pressed.get(), [&](Component& c) { c.onPointerUp(event); });
}

}  // namespace engine
