// A tappable interface element: a tap that starts and ends on it runs its bindings (handlers named
// in the template) and then the listeners code added. While pressed it shrinks slightly.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/input/pointer_events.h"

namespace engine {

class Button : public Component, public PointerHandler {
 public:
  ENGINE_COMPONENT(Button)

  bool interactable = true;
  std::vector<Binding> onClick;

  void describe(FieldVisitor& fields) override;

  void addListener(std::function<void()> listener);
  void removeAllListeners();
  // What a tap does: the bindings in order, then the listeners. Nothing when not interactable,
  // inactive or disabled; false then.
  bool click();

  bool isPressed() const { return pressedLook_; }
  bool receivesPointer() const override { return interactable; }
  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void onPointerClick(const PointerEvent& event) override;
  void onDisable() override;

  static constexpr float kPressedScale = 0.95f;

 private:
  void restoreLook();

  std::vector<std::function<void()>> listeners_;
  bool pressedLook_ = false;
  Vec2 restingScale_{1, 1};
};

}  // namespace engine
