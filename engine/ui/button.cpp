// Button taps: pressed look, bindings through the handler table, code listeners.
#include "engine/ui/button.h"

#include "engine/core/engine.h"
#include "engine/core/handlers.h"
#include "engine/core/node.h"

namespace engine {

void Button::describe(FieldVisitor& fields) {
  fields.field("interactable", interactable);
  fields.field("onClick", onClick);
}

void Button::addListener(std::function<void()> listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void Button::removeAllListeners() { listeners_.clear(); }

bool Button::click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Copies and a live check: a handler may rebind this button or unload the scene it is in.
  Ref<Component> self(this);
  std::vector<Binding> bindings = onClick;
  std::vector<std::function<void()>> listeners = listeners_;
  auto gone = [&] { return !self || node().scene()->unloading(); };
  for (const Binding& binding : bindings) {
    callHandler(engine(), binding);
    if (gone()) return true;
  }
  for (const auto& listener : listeners) {
    listener();
    if (gone()) return true;
  }
  return true;
}

void Button::onPointerDown(const PointerEvent&) {
  if (!interactable || pressedLook_) return;
  restingScale_ = node().localScale();
  node().setLocalScale(restingScale_ * kPressedScale);
  pressedLook_ = true;
}

void Button::onPointerUp(const PointerEvent&) { restoreLook(); }

void Button::onPointerClick(const PointerEvent&) { click(); }

void Button::onDisable() { restoreLook(); }

void Button::restoreLook() {
  if (!pressedLook_) return;
  node().setLocalScale(restingScale_);
  pressedLook_ = false;
}

}  // namespace engine
