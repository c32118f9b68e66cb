// The pressed look of a picture button: while pressed, either a second picture (NORMAL) or a grey
// tint (DEFAULT) on the node's Sprite, or on its Image when it has no Sprite.
#pragma once

#include "engine/core/fields.h"
#include "engine/core/registry.h"
#include "engine/input/pointer_events.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class ButtonSprite : public engine::Component, public engine::PointerHandler {
 public:
  ENGINE_COMPONENT(ButtonSprite)

  enum BTN_TYPE { DEFAULT = 0, NORMAL = 1 };

  int btnType = DEFAULT;
  engine::PictureRef clickedSprite;

  static constexpr engine::Color kPressedTint{0.5f, 0.5f, 0.5f, 1};

  void describe(engine::FieldVisitor& f) override;
  void start() override;
  void onPointerDown(const engine::PointerEvent& event) override;
  void onPointerUp(const engine::PointerEvent& event) override;

 private:
  void show(const engine::PictureRef& picture);
  void tint(engine::Color colour);

  engine::PictureRef defauleSprite;
  engine::Ref<engine::Sprite> sprite_;
  engine::Ref<engine::Image> image_;
};
